#pragma once

#include "data/connectionparams.h"
#include "register/formregister.h"
#include "register/periodcompare.h"
#include "register/recorddiff.h"
#include "register/recording.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <filesystem>

namespace app::records {

// The register file of the user's data folder: ~/.local/share/izvestai/register.sqlite on Linux,
// %APPDATA%\izvestai\register.sqlite on Windows.
std::filesystem::path defaultRegisterPath();

// The program's version, as records keep it.
QString programVersion();

// A moment as records keep it: ISO 8601 with the offset from UTC.
std::string isoMoment(const QDateTime& moment);

// A record of a form made now from the database of `params`, with the account as the account
// file writes it.
registry::Record makeRecord(const registry::RecordedForm& made, const data::ConnectionParams& params,
                            const QDateTime& now);

class RecordTexts {
    Q_DECLARE_TR_FUNCTIONS(app::records::RecordTexts)

public:
    // Why the register cannot be used, and what to do, in the user's words.
    static QString problem(const registry::RegisterError& error);

    // A recorded form in one line: its title, period and choices ("… 01.07.2026 – 30.09.2026, …").
    static QString describe(const registry::Record& record);
    // The settlement choice in words ("urban and rural").
    static QString settlement(data::Settlement settlement);
    // When a record was made as the user reads it, its day as the forms write days and its time of
    // day ("15.10.2026 09:00").
    static QString madeAt(const std::string& madeAt);

    // What changed since the record, one sentence a changed cell, then one for the visits; a
    // single sentence when nothing changed.
    static QStringList diffSentences(const registry::Record& record, const registry::RecordDiff& diff);

    // The sentence of one changed cell: where it is on the form, then and now, and the visits
    // behind it ("Ред 6 (A09), машки 20–24 г.: 14 → 16 — 2 посети нови во периодот").
    static QString cellSentence(const registry::Record& record, const registry::CellChange& change);
};

// The register's list as `register list --json` writes it; an export whose file is not on the
// disk (it failed, or was moved or deleted since) has "missing": true.
QJsonArray listJson(const std::vector<registry::Record>& records);

// How many of the record's files are not on the disk now.
int missingExports(const registry::Record& record);

// Record numbers as sentences name them: a run of three or more as a range ("2–7"), otherwise
// one by one ("1, 3").
QString recordNumbers(const std::vector<std::int64_t>& ids);

// What changed since a record, as `register diff --json` writes it.
QJsonObject diffJson(const registry::Record& record, const registry::RecordDiff& diff);

// A comparison as `compare --json` writes it.
QJsonObject compareJson(const registry::Comparison& comparison);

// The day of a record's moment ("2026-10-15T09:00:00+02:00"); none when it does not read.
std::optional<std::chrono::year_month_day> recordDay(const std::string& madeAt);

} // namespace app::records
