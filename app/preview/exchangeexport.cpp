/*
 * Writes a filled form as an ADX or DHIS2 file and supplies the texts for its save dialog. write()
 * first turns the form into an ExchangeForm, with the institute's mapping if there is one, then
 * sends it through the writer for the format into a QSaveFile. Each failure returns early with a
 * message, and the target is replaced only at the final commit.
 */
#include "app/preview/exchangeexport.h"

#include "app/programversion.h"
#include "app/shared/exchangemapping.h"
#include "exchange/adxwriter.h"
#include "exchange/dhis2writer.h"
#include "exchange/exchangeerror.h"
#include "exchange/exchangeperiod.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>

namespace app {

QString ExchangeExport::caption(ExchangeFormat format) {
    return format == ExchangeFormat::Adx ? tr("Export to ADX") : tr("Export to DHIS2");
}

QString ExchangeExport::filter(ExchangeFormat format) {
    return format == ExchangeFormat::Adx ? tr("ADX documents (*.xml)") : tr("DHIS2 data value sets (*.json)");
}

QString ExchangeExport::extension(ExchangeFormat format) {
    return format == ExchangeFormat::Adx ? QStringLiteral("xml") : QStringLiteral("json");
}

QString ExchangeExport::refusal(const reports::forms::FilledForm& filled) {
    // write() does not call this, so the caller has to ask before exporting.
    return exchange::periodRefusal(filled.period);
}

reportdoc::WriteResult ExchangeExport::write(ExchangeFormat format, const reports::forms::FilledForm& filled,
                                             const QString& path, const std::filesystem::path& configFile) {
    exchange::ExchangeForm form;
    std::optional<exchange::Mapping> mapping;
    try {
        // An empty path means no mapping is looked up, and the form is built with a null mapping.
        if (!configFile.empty())
            mapping = configuredMapping(configFile, filled.form);
        form = exchange::ExchangeForm::of(filled, mapping ? &*mapping : nullptr);
    } catch (const exchange::ExchangeError& e) {
        // Nothing has been opened yet, so an existing file at the path stays as it was.
        return reportdoc::WriteResult::failure(e.message());
    }
    const exchange::Provenance provenance{programVersion(), QDateTime::currentDateTime(), std::nullopt};
    // QSaveFile writes to a temporary file, and commit() puts it in place of the target.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return reportdoc::WriteResult::failure(
            tr("Could not write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    const reportdoc::WriteResult result = format == ExchangeFormat::Adx
                                              ? exchange::writeAdx(form, provenance, file)
                                              : exchange::Dhis2::write(form, provenance, file);
    if (!result) {
        // Drops the partly written data; the old file, if there was one, remains.
        file.cancelWriting();
        return result;
    }
    // Write errors can surface as late as this, so success is reported only after it.
    if (!file.commit())
        return reportdoc::WriteResult::failure(
            tr("Could not write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    reportdoc::WriteResult done;
    // The message depends on the same mapping the form was built with, so it names the identifiers
    // really used.
    done.message = mapping ? tr("Exported to %1 with the institute's identifiers from %2.")
                                 .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(mapping->fileName()))
                           : tr("Exported to %1 with the readable identifiers: the configuration file names no "
                                "mapping of the institute for this form.")
                                 .arg(QDir::toNativeSeparators(path));
    return done;
}

} // namespace app
