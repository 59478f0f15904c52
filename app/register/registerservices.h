#pragma once

#include "data/connectionparams.h"
#include "reports/forms/filledform.h"
#include "reports/morbidity/morbidityrun.h"

#include <QString>

#include <chrono>
#include <filesystem>
#include <functional>

class QWidget;

namespace app::registerui {

// What the register's windows need of the program around them. Empty functions take the
// program's own: message boxes over the window, the computer's local date.
struct RegisterServices {
    // The register file.
    std::filesystem::path file;
    // The database that forms are run on again (recording, what changed, comparisons).
    data::ConnectionParams params;
    // The configuration file, whose [exchange] section names the institute's mapping for the
    // previews' ADX and DHIS2 exports.
    std::filesystem::path configFile;
    std::function<std::chrono::year_month_day()> today;
    // Opens the window of the visits behind a count cell of a form, read now with the choices
    // of the request; empty: cells offer no visits.
    std::function<void(const reports::forms::FormId& form, const reports::morbidity::MorbidityRequest& request,
                       const QString& baseFileName, const QString& cell, QWidget* parent)>
        openCellVisits;
    // A question with Yes and No; true for Yes.
    std::function<bool(QWidget* parent, const QString& text)> ask;
    // A message that something could not be done, with the details on request.
    std::function<void(QWidget* parent, const QString& text, const QString& details)> fail;

    // The day today, through `today` or the computer's clock.
    std::chrono::year_month_day day() const;
    bool question(QWidget* parent, const QString& text) const;
    void failure(QWidget* parent, const QString& text, const QString& details = {}) const;
};

// The request a filled form was made with: its period, doctor and settlement.
reports::morbidity::MorbidityRequest requestOf(const reports::forms::FilledForm& filled);

} // namespace app::registerui
