#pragma once

#include "reportdoc/writeresult.h"
#include "reports/forms/filledform.h"

#include <QCoreApplication>
#include <QString>

#include <filesystem>

namespace app {

// The formats in which the preview hands a form on to the regional institute.
enum class ExchangeFormat { Adx, Dhis2 };

// The preview's export of a filled form as ADX or a DHIS2 data value set.
class ExchangeExport {
    Q_DECLARE_TR_FUNCTIONS(app::ExchangeExport)

public:
    // The save dialog's caption, file filter and file extension.
    static QString caption(ExchangeFormat format);
    static QString filter(ExchangeFormat format);
    static QString extension(ExchangeFormat format);

    // Empty when DHIS2 stores the form's period exactly; otherwise why not, naming the nearest
    // periods it would store. The same for both formats: both are imported into DHIS2.
    static QString refusal(const reports::forms::FilledForm& filled);

    // Writes the form to path, whole or not at all, with the program's version and the time of
    // the export, and the institute's identifiers where the configuration file names a mapping
    // for the form (none: the readable identifiers). On success the message says, for the
    // status line, where it went and which identifiers it carries.
    static reportdoc::WriteResult write(ExchangeFormat format, const reports::forms::FilledForm& filled,
                                        const QString& path, const std::filesystem::path& configFile);
};

} // namespace app
