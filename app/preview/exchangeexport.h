#pragma once

#include "reportdoc/writeresult.h"
#include "reports/forms/filledform.h"

#include <QCoreApplication>
#include <QString>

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

    // Empty when the format takes the form's period; otherwise why not, naming the nearest
    // period it takes.
    static QString refusal(ExchangeFormat format, const reports::forms::FilledForm& filled);

    // Writes the form to path, whole or not at all, with the program's version and the time of
    // the export; the cells keep the readable identifiers.
    static reportdoc::WriteResult write(ExchangeFormat format, const reports::forms::FilledForm& filled,
                                        const QString& path);
};

} // namespace app
