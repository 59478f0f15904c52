/*
 * Turns register records, record differences, period comparisons and register errors into
 * sentences for the user and into JSON, and builds the record for a form just made. The moment
 * written by isoMoment is read back as text by recordDay and RecordTexts::madeAt, so writer and
 * readers have to keep to the same ISO format. Sentences are translated under the context of
 * RecordTexts, while JSON keys are fixed strings. Nothing is kept between calls, but listJson and
 * missingExports ask the disk, so the same record can give a different result later.
 */
#include "app/records/recordtexts.h"

#include "app/audit/accounttext.h"
#include "app/audit/auditfiles.h"
#include "app/audit/celladdress.h"
#include "app/formtitles.h"
#include "app/shared/dates.h"
#include "app/shared/platform.h"
#include "register/periodcompare.h"
#include "reports/forms/formfiles.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QStringList>

#include <algorithm>

namespace app::records {

namespace {

// The size is passed along, so the text is not cut at an embedded zero byte; it counts bytes, not
// characters.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString iso(std::chrono::year_month_day day) {
    return QString::fromStdString(data::isoDate(day));
}

// A print without a running number becomes JSON null, because a default QJsonValue is null.
QJsonValue numberOrNull(const registry::VisitPrint& print) {
    return print.redBr ? QJsonValue(*print.redBr) : QJsonValue();
}

// Keeps one element per print, in the same order: visits without a running number stay in as null,
// so the array's length is still the number of visits.
QJsonArray numbers(const std::vector<registry::VisitPrint>& prints) {
    QJsonArray array;
    for (const registry::VisitPrint& p : prints)
        array.append(numberOrNull(p));
    return array;
}

// Calls tr through RecordTexts because a free function has no translation context of its own;
// describe and RecordTexts::settlement both take their words from here.
QString settlementText(data::Settlement settlement) {
    switch (settlement) {
    case data::Settlement::Grad:
        return RecordTexts::tr("urban");
    case data::Settlement::Selo:
        return RecordTexts::tr("rural");
    case data::Settlement::GradSelo:
        return RecordTexts::tr("urban and rural");
    }
    // The switch has no default, so a compiler that checks enum switches can point out a newly
    // added value; until it gets a case, such a value yields an empty text.
    return {};
}

} // namespace

std::filesystem::path defaultRegisterPath() {
    return platform::userDataFolder() / "register.sqlite";
}

// IZV_VERSION must be defined by the build as a string literal, since QStringLiteral works on it
// at compile time.
QString programVersion() {
    return QStringLiteral(IZV_VERSION);
}

// Qt writes a local time in ISO format without its offset. Converting to a fixed offset equal to
// the moment's own keeps the clock time and makes the offset part of the text: 09:00 at two hours
// ahead of UTC ends in "T09:00:00+02:00".
std::string isoMoment(const QDateTime& moment) {
    return moment.toOffsetFromUtc(moment.offsetFromUtc()).toString(Qt::ISODate).toStdString();
}

// The day is the one written in the text, not converted to the reader's time zone:
// "2026-10-15T00:30:00+02:00" gives 15 October, though in UTC it is still the 14th.
std::optional<std::chrono::year_month_day> recordDay(const std::string& madeAt) {
    const QDateTime moment = QDateTime::fromString(fromUtf8(madeAt), Qt::ISODate);
    if (!moment.isValid())
        return std::nullopt;
    return toYearMonthDay(moment.date());
}

// Sets neither the record's id nor its exports; both keep the values a new Record starts with. The
// moment comes from the caller, so the record carries exactly the time passed in.
registry::Record makeRecord(const registry::RecordedForm& made, const data::ConnectionParams& params,
                            const QDateTime& now) {
    registry::Record r;
    r.filled = made.filled;
    r.visits = made.visits;
    // The count is stored beside the prints, and listJson reports this number without looking at
    // the prints, so the two have to be set together.
    r.visitCount = made.visits.prints.size();
    // toInt gives 0 when the port is empty or not a number, so such a port is recorded as 0 and
    // not refused.
    r.database = {params.host, QString::fromStdString(params.port).toInt(), params.database};
    r.programVersion = programVersion().toStdString();
    r.madeAt = isoMoment(now);
    r.madeBy = platform::systemUserName().toStdString();
    const QString form = QString::fromUtf8(reports::forms::formName(made.filled.form));
    r.account = QJsonDocument(audit::accountJson(made.account, form)).toJson(QJsonDocument::Compact).toStdString();
    return r;
}

// Only chooses the words for the error's kind. Several sentences also state what happened to the
// file, such as that it was left as it is, so they must be kept in step with what the register
// does when it raises that kind.
QString RecordTexts::problem(const registry::RegisterError& error) {
    using Kind = registry::RegisterError::Kind;
    switch (error.kind()) {
    case Kind::NotARegister:
        return tr("The file is not a register of forms made; it was left as it is. Name another file.");
    case Kind::Damaged:
        return tr("The register of forms made is damaged; it was left as it is. Restore it from a backup copy or "
                  "name another file.");
    case Kind::Newer:
        return tr("The register of forms made was written by a newer version of the program; it was left as it is. "
                  "Use that version.");
    case Kind::Busy:
        return tr("The register of forms made is held by another program. Try again when it has finished.");
    case Kind::NoFolder:
        return tr("The folder of the register of forms made does not exist and cannot be made. Check the register's "
                  "name, or make its folder.");
    case Kind::ReadOnly:
        return tr("The register of forms made may only be read: its file or its folder is write-protected for this "
                  "user. Ask for the right to write it, or name another file.");
    case Kind::Full:
        return tr("The disk of the register of forms made is full; nothing was written to the register. Make room on "
                  "the disk and try again.");
    case Kind::Unfinished:
        return tr("A program was stopped while it wrote the register of forms made, and its unfinished write can be "
                  "undone only by a user who may write the register's folder. Open the register once as such a "
                  "user.");
    case Kind::Io:
        return tr("The register of forms made cannot be opened. Check that its folder exists and may be written.");
    case Kind::DiskFault:
        return tr("The register of forms made could not be read or written: the disk or the network drive failed. "
                  "Try again; if it fails again, have the disk checked.");
    }
    // Reached only by a kind without a case above; the user would then see an empty message.
    return {};
}

QString RecordTexts::settlement(data::Settlement settlement) {
    return settlementText(settlement);
}

QString RecordTexts::madeAt(const std::string& madeAt) {
    const QDateTime moment = QDateTime::fromString(fromUtf8(madeAt), Qt::ISODate);
    // Text that does not parse as a moment is shown as it was stored, so the user still sees
    // something.
    if (!moment.isValid())
        return fromUtf8(madeAt);
    return QString::fromStdString(formDate(toYearMonthDay(moment.date()))) + u' ' +
           moment.time().toString(QStringLiteral("HH:mm"));
}

// The form is a variant, so std::visit picks the formTitle overload for the type it holds. Doctor
// and settlement are added for morbidity forms alone; there a missing doctor means the form covers
// all doctors.
QString RecordTexts::describe(const registry::Record& record) {
    const reports::forms::FilledForm& f = record.filled;
    QString text = std::visit([](auto form) { return formTitle(form); }, f.form) + QStringLiteral(", ") +
                   app::dayText(f.period.from) + QStringLiteral(" – ") + app::dayText(f.period.to);
    if (std::holds_alternative<reports::morbidity::MorbidityForm>(f.form)) {
        text += QStringLiteral(", ") +
                (f.doctor ? fromUtf8(f.doctor->ime) + QStringLiteral(" (") + fromUtf8(f.doctor->lekar_s) + u')'
                          : tr("all doctors"));
        text += QStringLiteral(", ") + settlementText(f.settlement);
    }
    return text;
}

QString RecordTexts::cellSentence(const registry::Record& record, const registry::CellChange& change) {
    // An empty address means the cell could not be placed on the form; the sentence then names the
    // cell by its stored name.
    const QString address = audit::CellAddress::of(record.filled.form, QString::fromStdString(change.cell));
    // All three texts go into one arg call, which replaces the markers in a single pass; with
    // chained calls, a "%2" inside a cell's text would be taken for a marker.
    QString sentence = tr("%1: %2 → %3")
                           .arg(address.isEmpty() ? QString::fromStdString(change.cell) : address,
                                fromUtf8(change.then), fromUtf8(change.now));
    QStringList behind;
    // A visit the record did not read: entered since, or its day moved into the period.
    if (change.addedVisits > 0)
        behind << tr("%n visit(s) new in the period", nullptr, static_cast<int>(change.addedVisits));
    if (change.changedVisits > 0)
        behind << tr("%n visit(s) changed", nullptr, static_cast<int>(change.changedVisits));
    // The difference is named only when both texts read as counts and the count fell: 16 then and
    // 14 now gives 2 visits. With text that is not a count, or a count that did not fall, the
    // sentence stays without a number.
    if (behind.isEmpty()) {
        // Nothing was added to the cell since: what it lost is the visits that left it.
        const std::optional<long> then = registry::printedCount(change.then);
        const std::optional<long> now = registry::printedCount(change.now);
        if (then && now && *then > *now)
            behind << tr("%n visit(s) removed or changed since", nullptr, static_cast<int>(*then - *now));
        else
            behind << tr("visits removed or changed since");
    }
    return sentence + QStringLiteral(" — ") + behind.join(QStringLiteral(", "));
}

QStringList RecordTexts::diffSentences(const registry::Record& record, const registry::RecordDiff& diff) {
    QStringList lines;
    for (const registry::CellChange& change : diff.cells)
        lines << cellSentence(record, change);
    const registry::VisitChanges& v = diff.visits;
    // All four lists must be empty: visits can change without changing any count, and that case
    // goes on to the lines below.
    if (lines.isEmpty() && v.added.empty() && v.removed.empty() && v.changed.empty()) {
        lines << tr("Nothing has changed since the form was recorded on %1.")
                     .arg(recordDay(record.madeAt) ? app::dayText(*recordDay(record.madeAt))
                                                   : fromUtf8(record.madeAt));
        return lines;
    }
    if (lines.isEmpty())
        lines << tr("No count of the form has changed.");
    // Each tr call can inflect for one %n only, so the three counts are translated separately and
    // then put into the sentence.
    lines << tr("Visits the form reads: %1, %2, %3 since the record.")
                 .arg(tr("%n added", nullptr, static_cast<int>(v.added.size())),
                      tr("%n removed", nullptr, static_cast<int>(v.removed.size())),
                      tr("%n changed", nullptr, static_cast<int>(v.changed.size())));
    if (v.byPrints)
        lines << tr("The examinations' running numbers are missing or repeated: visits were matched by their "
                    "fields, so a changed visit counts as one removed and one added.");
    return lines;
}

namespace {

// Looks at the disk anew on each call and remembers nothing.
bool onDisk(const registry::ExportEntry& e) {
    return QFileInfo::exists(fromUtf8(e.path));
}

} // namespace

int missingExports(const registry::Record& record) {
    return static_cast<int>(std::count_if(record.exports.begin(), record.exports.end(),
                                          [](const registry::ExportEntry& e) { return !onDisk(e); }));
}

// Expects ascending numbers for a range: 2, 3, 4 becomes "2–4", while 2, 3 stays "2, 3" as it is
// too short. A gap, a repeated number or descending order stops the loop and the numbers are
// listed singly. An empty list gives an empty text.
QString recordNumbers(const std::vector<std::int64_t>& ids) {
    bool run = ids.size() > 2;
    for (std::size_t i = 1; run && i < ids.size(); ++i)
        run = ids[i] == ids[i - 1] + 1;
    if (run)
        return QStringLiteral("%1–%2").arg(ids.front()).arg(ids.back());
    QStringList texts;
    for (const std::int64_t id : ids)
        texts << QString::number(id);
    return texts.join(QStringLiteral(", "));
}

QJsonArray listJson(const std::vector<registry::Record>& records) {
    QJsonArray array;
    for (const registry::Record& r : records) {
        QJsonArray exports;
        for (const registry::ExportEntry& e : r.exports) {
            QJsonObject entry{{QStringLiteral("path"), fromUtf8(e.path)},
                              {QStringLiteral("kind"), fromUtf8(e.kind)},
                              {QStringLiteral("at"), fromUtf8(e.at)}};
            // The key is written only for a file that is gone, so readers must take its absence as
            // "present".
            if (!onDisk(e))
                entry.insert(QStringLiteral("missing"), true);
            exports.append(entry);
        }
        // Settlement is written for morbidity forms alone and is null for the others, so the
        // stored value is not mistaken for a choice the user made.
        const bool morbidity = std::holds_alternative<reports::morbidity::MorbidityForm>(r.filled.form);
        // The casts to qint64 select one of QJsonValue's number constructors; other integer types
        // can be ambiguous between them. The doctor key is present in every entry, with null when
        // the record has no doctor.
        array.append(QJsonObject{
            {QStringLiteral("id"), static_cast<qint64>(r.id)},
            {QStringLiteral("form"), QString::fromUtf8(reports::forms::formName(r.filled.form))},
            {QStringLiteral("from"), iso(r.filled.period.from)},
            {QStringLiteral("to"), iso(r.filled.period.to)},
            {QStringLiteral("doctor"), r.filled.doctor ? QJsonValue(fromUtf8(r.filled.doctor->lekar_s)) : QJsonValue()},
            {QStringLiteral("settlement"), morbidity ? QJsonValue(QString::fromStdString(
                                                           registry::settlementName(r.filled.settlement)))
                                                     : QJsonValue()},
            {QStringLiteral("made_at"), fromUtf8(r.madeAt)},
            {QStringLiteral("made_by"), fromUtf8(r.madeBy)},
            {QStringLiteral("program_version"), fromUtf8(r.programVersion)},
            {QStringLiteral("database"), QJsonObject{{QStringLiteral("host"), fromUtf8(r.database.host)},
                                                     {QStringLiteral("port"), r.database.port},
                                                     {QStringLiteral("name"), fromUtf8(r.database.name)}}},
            {QStringLiteral("visits"), static_cast<qint64>(r.visitCount)},
            {QStringLiteral("exports"), exports},
        });
    }
    return array;
}

// The visit arrays hold running numbers, with null for a visit that has none. When
// matched_by_fields is true, a changed visit appears as one removed and one added, so readers
// should check it before counting changes.
QJsonObject diffJson(const registry::Record& record, const registry::RecordDiff& diff) {
    QJsonArray cells;
    for (const registry::CellChange& c : diff.cells)
        cells.append(QJsonObject{{QStringLiteral("cell"), QString::fromStdString(c.cell)},
                                 {QStringLiteral("then"), fromUtf8(c.then)},
                                 {QStringLiteral("now"), fromUtf8(c.now)},
                                 {QStringLiteral("visits_added"), static_cast<qint64>(c.addedVisits)},
                                 {QStringLiteral("visits_changed"), static_cast<qint64>(c.changedVisits)}});
    return QJsonObject{
        {QStringLiteral("id"), static_cast<qint64>(record.id)},
        {QStringLiteral("form"), QString::fromUtf8(reports::forms::formName(record.filled.form))},
        {QStringLiteral("from"), iso(record.filled.period.from)},
        {QStringLiteral("to"), iso(record.filled.period.to)},
        {QStringLiteral("changed_cells"), cells},
        {QStringLiteral("visits_added"), numbers(diff.visits.added)},
        {QStringLiteral("visits_removed"), numbers(diff.visits.removed)},
        {QStringLiteral("visits_changed"), numbers(diff.visits.changed)},
        {QStringLiteral("matched_by_fields"), diff.visits.byPrints},
    };
}

// Cell values are written as text, not as JSON numbers, just as the comparison holds them. Without
// differing cells the "cells" array is still there, but empty.
QJsonObject compareJson(const registry::Comparison& comparison) {
    QJsonArray cells;
    for (const registry::ComparedCell& c : comparison.cells)
        cells.append(QJsonObject{{QStringLiteral("cell"), QString::fromStdString(c.cell)},
                                 {QStringLiteral("now"), fromUtf8(c.now)},
                                 {QStringLiteral("then"), fromUtf8(c.then)}});
    return QJsonObject{
        {QStringLiteral("from"), iso(comparison.period.from)},
        {QStringLiteral("to"), iso(comparison.period.to)},
        {QStringLiteral("other_from"), iso(comparison.other.from)},
        {QStringLiteral("other_to"), iso(comparison.other.to)},
        {QStringLiteral("cells"), cells},
    };
}

} // namespace app::records
