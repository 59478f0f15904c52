/*
 * Converts the account of a report between the strings the program shows and the UTF-8 strings a
 * saved file holds, and turns such a file into an item the preview can show. Reading opens the
 * file, has reportdoc parse it, then builds the document, its title and file name and, when an
 * account was stored, the functions that present it. A failure in opening or parsing gives no
 * item, but a message naming the file.
 */
#include "app/preview/savedreport.h"

#include "app/preview/filenames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace app {

namespace {

std::string utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// The length is passed along, so the text is not cut at a zero byte.
QString unicode(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString savedReportExtension() {
    return QStringLiteral("izvr");
}

QString savedReportFilter() {
    return QCoreApplication::translate("app::PreviewWindow", "Saved reports (*.%1)").arg(savedReportExtension());
}

reportdoc::PreparedAccount preparedAccount(const explain::AccountView& view) {
    reportdoc::PreparedAccount account;
    account.heading = utf8(view.heading);
    for (const auto& [caption, number] : view.figures)
        account.figures.emplace_back(utf8(caption), utf8(number));
    for (const QString& sentence : view.explanations)
        account.sentences.push_back(utf8(sentence));
    return account;
}

explain::AccountView accountView(const reportdoc::PreparedAccount& account) {
    explain::AccountView view;
    view.heading = unicode(account.heading);
    for (const auto& [caption, number] : account.figures)
        view.figures.emplace_back(unicode(caption), unicode(number));
    for (const std::string& sentence : account.sentences)
        view.explanations << unicode(sentence);
    return view;
}

SavedReport readSavedReport(const QString& path) {
    const QString shownPath = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QCoreApplication::translate("app::PreviewWindow", "Could not open %1: %2").arg(shownPath, file.errorString())};
    reportdoc::LoadResult loaded = reportdoc::loadPrepared(file);
    if (!loaded.document)
        return {std::nullopt, QCoreApplication::translate("app::PreviewWindow", "%1 cannot be opened. %2").arg(shownPath, loaded.message)};
    // The title stored in the file is shown as a title only; files take their names from the
    // file the user opened.
    const QString base = QFileInfo(path).completeBaseName();
    const QString stored = displayTitle(QString::fromUtf8(loaded.document->name));
    PreviewItem item;
    // The file's cell names are unique, as a document's must be: the reader refuses others.
    item.document = reportdoc::Document(loaded.document->name, std::move(loaded.document->pages));
    // A file stored without a usable title goes by its own name, so the item is not left untitled
    // for that reason.
    item.title = stored.isEmpty() ? base : stored;
    item.baseFileName = safeFileName(base);
    if (loaded.document->account) {
        const explain::AccountView view = accountView(*loaded.document->account);
        // The lambdas hold their own copies of the view, because they are called after this
        // function has returned and the loaded file is gone. Each call makes a new panel, owned by
        // the parent it is given.
        item.makeSidePanel = [view](QWidget* parent) -> QWidget* { return new explain::AccountPanel(view, parent); };
        item.account = [view] { return std::optional(view); };
    }
    return {std::move(item), {}};
}

} // namespace app
