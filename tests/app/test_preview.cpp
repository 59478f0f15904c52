/*
 * Drives the preview window as a user would, through actions, keys, the mouse and its public
 * calls, and checks what is shown, exported, saved and printed. Small documents built by cell(),
 * page() and one() feed the window. ScriptedDialogs stands in for the dialogs: a test sets the
 * answers first, triggers the window, then reads what was recorded. An empty answer means the user
 * cancelled. Files go to a temporary folder and printing goes to a PDF, so results can be read
 * back as bytes or words. The last folder used passes between windows through QSettings.
 */
#include "app/preview/exportoptionsdialog.h"
#include "app/preview/filenames.h"
#include "app/preview/modalpreview.h"
#include "app/preview/pageview.h"
#include "app/preview/previewdialogs.h"
#include "app/preview/previewwindow.h"
#include "exchange/countcells.h"
#include "reportdoc/pageprinting.h"
#include "reportdoc/preparedfile.h"
#include "tests/support/devices.h"
#include "tests/support/pdftext.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using app::ExportFormat;
using app::ExportOptions;
using reportdoc::CsvEncoding;

// The box is 300 by 20 at left 10, so callers must put the tops at least 20 apart to keep cells
// from overlapping. threePages() uses 0 and 30.
reportdoc::Cell cell(std::string name, double top, std::string text) {
    reportdoc::Cell c;
    c.name = std::move(name);
    c.left = 10;
    c.top = top;
    c.width = 300;
    c.height = 20;
    c.text = std::move(text);
    return c;
}

// The face decides how the texts are read: a MAC C face turns the stored Latin letters into
// Cyrillic, another face leaves them as stored. Margins are not set here, so pages get the
// defaults of reportdoc::Page.
reportdoc::Page page(std::string name, std::string face, std::vector<reportdoc::Cell> cells) {
    reportdoc::Page p;
    p.name = std::move(name);
    p.defaultFont = {std::move(face), -13, false};
    p.cells = std::move(cells);
    return p;
}

// Three pages: the stored "Izve{taj" reads "Извештај" on the MAC C pages 1 and 3; page 2 is Arial.
std::vector<reportdoc::Page> threePages() {
    // The third face is spelled "maC C Swiss" on purpose for the searches below: its text is still
    // found in Cyrillic, so the face must be matched without regard to letter case.
    return {page("Page1", "MAC C Swiss", {cell("title", 0, "Izve{taj"), cell("lekar", 30, "Petrovska")}),
            page("Page2", "Arial", {cell("sum", 0, "Total 42")}),
            page("Page3", "maC C Swiss", {cell("Memo9", 0, "Izve{taj za poseta")})};
}

// One document for the preview, titled and named as the caller says.
std::vector<app::PreviewItem> one(const char* title, std::vector<reportdoc::Page> pages) {
    std::vector<app::PreviewItem> items;
    // The trailing empty fields leave out the optional parts, such as the account, the side panel
    // and the filled form; tests set those by name afterwards. The title is read as Latin-1, so a
    // Cyrillic title must also be set afterwards.
    items.push_back({reportdoc::Document(title, std::move(pages)), QString::fromLatin1(title), {}, {}, {}, {}, {}});
    return items;
}

// Answers the preview's dialogs as a test sets them; records what the preview reports.
class ScriptedDialogs : public app::PreviewDialogs {
public:
    bool hasPrinter() override { return printerInstalled; }
    bool offerPdfInstead(QWidget*) override {
        // Counted before the answer is given, so a refused offer is counted too.
        ++pdfOffers;
        return takePdf;
    }
    bool setUpPrint(QWidget*, QPrinter& printer, int, int, app::PrintChoices& choices) override {
        // Taken before the test's own answer overwrites it, so a test can tell what the preview
        // proposed from what the user chose.
        fitOffered = choices.fitToPrintableArea;
        if (fit)
            choices.fitToPrintableArea = *fit;
        // Cancelling comes after the choices are touched, as in a dialog whose settings were
        // changed before it was dismissed. The printer itself is left alone.
        if (printTo.isEmpty())
            return false;
        // Output goes to a PDF file, so the tests need no real printer and can read back what was
        // printed. The margins play the part of the edges a printer cannot reach.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        printer.setPageMargins(unprintable, QPageLayout::Millimeter);
        return true;
    }
    void setUpPage(QWidget*, QPrinter&, app::PrintChoices&) override {}
    std::optional<app::ExportAllChoice> exportAllChoice(QWidget*, const QString&) override { return exportAll; }
    bool confirmReplace(QWidget*, const QStringList& existing) override {
        // Recorded on refusal as well, so a test can check both that the question was asked once
        // and which files it named.
        replaceAsked.push_back(existing);
        return replace;
    }
    std::optional<ExportOptions> exportOptions(QWidget*, ExportFormat, int, int) override { return options; }
    QString saveFileName(QWidget*, const QString&, const QString& suggested, const QString&) override {
        // Noted before the answer, so the proposed name can be checked even when the dialog is
        // cancelled by an empty saveAs.
        suggestions.push_back(suggested);
        return saveAs;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return openAs; }
    void failure(QWidget*, const QString& text) override { failures.push_back(text); }
    bool openExternally(const QString& path) override {
        // Nothing is really opened; the path is only kept, in the order of the calls.
        opened.push_back(path);
        return true;
    }

    bool printerInstalled = true;
    bool takePdf = false;
    int pdfOffers = 0;
    QString printTo;         // empty: the print dialog is cancelled
    QMarginsF unprintable;   // the printer's margins, in millimetres
    std::optional<bool> fit; // none: the choice offered stays
    bool fitOffered = false;
    std::optional<app::ExportAllChoice> exportAll;
    bool replace = false;
    std::vector<QStringList> replaceAsked;
    std::optional<ExportOptions> options; // none: the options dialog is cancelled
    QString saveAs;
    QString openAs;
    std::vector<QString> suggestions;
    std::vector<QString> failures;
    std::vector<QString> opened;
};

// A missing file gives an empty array. Checks with startsWith or contains on a non-empty text
// therefore fail for it, while a comparison with an empty array would not notice.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens a fresh three-page window for each test, large enough for full size and active, because
// keys sent to an inactive window would not trigger its shortcuts.
class Preview : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<app::PreviewWindow>(one("frxTest", threePages()), &dialogs);
        // Room for the page at full size.
        window->resize(1300, 900);
        window->show();
        // Shortcuts reach an active window only.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // An unknown object name gives null, and the tests use the result at once, so the object names
    // of the actions are part of what these tests rely on.
    QAction* action(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    // Declared before the window, which holds a pointer to it: members are destroyed in reverse
    // order, so the dialogs outlive the window.
    ScriptedDialogs dialogs;
    std::unique_ptr<app::PreviewWindow> window;
};

TEST_F(Preview, OpensAtFullSizeOnTheFirstPage) {
    EXPECT_EQ(window->currentPage(), 1);
    EXPECT_EQ(window->pageCount(), 3);
    EXPECT_DOUBLE_EQ(window->zoom(), 1.0);
    EXPECT_EQ(window->findChild<QToolButton*>(QStringLiteral("zoomButton"))->text(), QStringLiteral("100 %"));
    // A4 landscape at 96 dots per inch.
    const QRectF sheet = window->view().sheetRect();
    // 297 mm / 25.4 * 96 = 1122.5 and 210 mm / 25.4 * 96 = 793.7; the tolerance of one pixel
    // covers rounding.
    EXPECT_NEAR(sheet.width(), 1122.5, 1);
    EXPECT_NEAR(sheet.height(), 793.7, 1);
}

// A window without room for the page's width (a 1366 x 768 screen with the list and the account
// beside the page) opens at the page's width, so that no column is cut off.
TEST(PreviewFit, AWindowTooNarrowForThePageOpensAtItsWidth) {
    ScriptedDialogs dialogs;
    app::PreviewWindow window(one("frxTest", threePages()), &dialogs);
    window.resize(900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Even with the full 900 pixels the zoom would be 900 / 1122.5 = 0.802; the ground around the
    // sheet takes a little more, which brings it below 0.8.
    EXPECT_LT(window.zoom(), 0.8);
    const auto* area = window.findChild<QScrollArea*>(QStringLiteral("pageArea"));
    // right() counts the ground to the left of the sheet too, so this shows that the right edge
    // can be seen without scrolling. The next check keeps the zoom from being needlessly small.
    EXPECT_LE(window.view().sheetRect().right(), area->viewport()->width());
    EXPECT_GE(window.view().sheetRect().width(), area->viewport()->width() - 60) << "the width is used";
}

TEST_F(Preview, PageNavigationByActionsKeysAndPageNumber) {
    struct Step {
        const char* what;
        std::function<void()> act;
        int page;
    };
    auto* number = window->findChild<QSpinBox*>(QStringLiteral("pageNumber"));
    // The steps run in order and each starts on the page where the one before it ended. At both
    // ends nextPage() and previousPage() are called directly, because the actions are disabled
    // there and triggering a disabled action does nothing.
    const Step steps[] = {
        {"next", [&] { action("actionNextPage")->trigger(); }, 2},
        {"Page Down", [&] { QTest::keyClick(window.get(), Qt::Key_PageDown); }, 3},
        {"next on the last page", [&] { window->nextPage(); }, 3},
        {"Page Up", [&] { QTest::keyClick(window.get(), Qt::Key_PageUp); }, 2},
        {"first", [&] { action("actionFirstPage")->trigger(); }, 1},
        {"previous on the first page", [&] { window->previousPage(); }, 1},
        {"last", [&] { action("actionLastPage")->trigger(); }, 3},
        {"page number", [&] { number->setValue(2); }, 2},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(window->currentPage(), step.page) << step.what;
        // The number field must follow however the page was changed, not only when it was the
        // field itself that changed it.
        EXPECT_EQ(number->value(), step.page) << step.what;
        EXPECT_EQ(action("actionPreviousPage")->isEnabled(), step.page > 1) << step.what;
        EXPECT_EQ(action("actionNextPage")->isEnabled(), step.page < 3) << step.what;
    }
}

TEST_F(Preview, ZoomStepsAndFits) {
    // The window was already open at full size, and making it smaller does not change the zoom:
    // the steps below count from 1.0.
    window->resize(900, 700);
    // From here the zoom goes 1.0, 1.25, then back by 1.0 to 0.75, and last to 0.5: each step is a
    // quarter.
    QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->zoom(), 1.25);
    window->zoomOut();
    window->zoomOut();
    EXPECT_DOUBLE_EQ(window->zoom(), 0.75);
    QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->zoom(), 0.5);

    // Measured before the fits, while the page at half size needs no scroll bars, so both fits are
    // held against the full room of the window.
    const QSize viewport = window->findChild<QScrollArea*>(QStringLiteral("pageArea"))->viewport()->size();
    window->zoomWholePage();
    const QRectF whole = window->view().sheetRect();
    EXPECT_LE(whole.width(), viewport.width());
    EXPECT_LE(whole.height(), viewport.height());
    // Sheet and window rarely have the same proportions, so only one direction can be filled. The
    // allowance is the border on both sides and one pixel for rounding.
    EXPECT_TRUE(whole.width() >= viewport.width() - 2 * app::PageView::Border - 1 ||
                whole.height() >= viewport.height() - 2 * app::PageView::Border - 1)
        << "the page fills the window one way";

    window->zoomPageWidth();
    const QRectF wide = window->view().sheetRect();
    EXPECT_LE(wide.right(), viewport.width());
    // Looser than the whole-page check: at page width the sheet may be taller than the window, and
    // a vertical scroll bar then takes some of the width measured earlier.
    EXPECT_GT(wide.width(), viewport.width() - 2 * app::PageView::Border - 30);
}

TEST_F(Preview, FindsTextAsItReadsOnTheFormAndGoesRound) {
    struct Search {
        QString text;
        bool found;
        int page;
    };
    // The searches run in order, each going on from the hit before it. The last one fails and must
    // leave the page at 2, where "total 4" was found.
    const Search searches[] = {
        {QStringLiteral("извештај"), true, 1},  // any letter case
        {QStringLiteral("извештај"), true, 3},  // the next hit
        {QStringLiteral("извештај"), true, 1},  // round again
        {QStringLiteral("total 4"), true, 2},   // an Arial page reads as stored
        {QStringLiteral("Izve{taj"), false, 2}, // the stored form of a MAC C text is not what the form shows
    };
    for (const Search& s : searches) {
        EXPECT_EQ(window->findNext(s.text), s.found) << s.text.toStdString();
        EXPECT_EQ(window->currentPage(), s.page) << s.text.toStdString();
    }
    EXPECT_TRUE(window->status().contains(QStringLiteral("not found")));

    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    auto* findText = window->findChild<QLineEdit*>(QStringLiteral("findText"));
    EXPECT_TRUE(findText->isVisible());
    findText->setText(QStringLiteral("петровска"));
    // The search starts from page 2 and the name stands only on page 1, so Return in the field
    // must also go round past the last page.
    QTest::keyClick(findText, Qt::Key_Return);
    EXPECT_EQ(window->currentPage(), 1);
}

TEST_F(Preview, AScreenReaderReadsTheShownPageAsTheFormShowsIt) {
    const app::PageView& view = window->view();
    // The Qt call takes a non-const object, while view() of the const window reference gives a
    // const one here.
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(const_cast<app::PageView*>(&view));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->role(), QAccessible::Document);
    EXPECT_FALSE(page->text(QAccessible::Name).isEmpty());
    QAccessibleTextInterface* text = page->textInterface();
    ASSERT_NE(text, nullptr);
    // MAC C texts in Cyrillic, one cell a line, in the order the page draws them.
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("Извештај\nПетровска\n"));

    // A character is where its cell is; a point in a cell reads from the cell's first character.
    const reportdoc::Cell& doctor = view.page()->cells[1];
    const QRect cell = view.cellRect(doctor).toAlignedRect();
    // The first line is 8 letters and a line break, so the second cell starts at offset 9 and
    // offset 12 is its fourth letter. The rectangle is that of the whole cell, not of the letter.
    EXPECT_EQ(text->characterRect(12), QRect(view.mapToGlobal(cell.topLeft()), cell.size()));
    EXPECT_EQ(text->offsetAtPoint(view.mapToGlobal(cell.center())), 9);
    // The point lies in the border around the sheet, and -1 is the answer for a place without
    // text.
    EXPECT_EQ(text->offsetAtPoint(view.mapToGlobal(QPoint(1, 1))), -1) << "the grey ground holds no text";

    // The same interface object is asked again after the page turn, so it must read the page
    // afresh and not keep the text it gave before.
    window->nextPage();
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("Total 42\n")) << "the page shown now";
}

TEST_F(Preview, ExportsWriteTheChosenPagesInTheChosenFormat) {
    // Options are the first and last page, counted from 1 and both included, and the encoding. An
    // empty array in one of the last three fields means that there is nothing to check for that
    // format.
    struct Export {
        const char* name;
        ExportFormat format;
        ExportOptions options;
        QByteArray starts;
        QByteArray holds;
        QByteArray lacks;
    };
    const QByteArray cyrillicUtf8 = QStringLiteral("Извештај").toUtf8();
    const QByteArray cyrillic1251 = "\xC8\xE7\xE2\xE5\xF8\xF2\xE0\xBC"; // Извештај
    // The page ranges make the third text telling: "Total" stands only on page 2 and "Petrovska"
    // only on page 1, so finding them in an export of page 1 or page 3 would mean that the range
    // was ignored. In stored.csv the text stays in its Latin spelling.
    const Export exports[] = {
        {"all.pdf", ExportFormat::Pdf, {1, 3, CsvEncoding::Utf8WithBom}, "%PDF", {}, {}},
        {"all.rtf", ExportFormat::Rtf, {1, 3, CsvEncoding::Utf8WithBom}, "{\\rtf", "Total 42", {}},
        {"utf8.csv", ExportFormat::Csv, {1, 3, CsvEncoding::Utf8WithBom}, "\xEF\xBB\xBF", cyrillicUtf8, "Izve{taj"},
        {"cp1251.csv", ExportFormat::Csv, {1, 1, CsvEncoding::Windows1251}, {}, cyrillic1251, "Total"},
        {"stored.csv", ExportFormat::Csv, {3, 3, CsvEncoding::AsStored}, {}, "Izve{taj za poseta", "Petrovska"},
        {"page2.csv", ExportFormat::Csv, {2, 2, CsvEncoding::Utf8WithBom}, {}, "Total 42", cyrillicUtf8},
        {"all.xlsx", ExportFormat::Xlsx, {1, 3, CsvEncoding::Utf8WithBom}, "PK\x03\x04", "xl/worksheets/sheet1.xml", {}},
    };
    for (const Export& e : exports) {
        // The answers must be in place before the call, since exportDocument() asks for the
        // options and the file name while it runs.
        dialogs.options = e.options;
        dialogs.saveAs = path(e.name);
        ASSERT_TRUE(window->exportDocument(e.format)) << e.name;
        const QByteArray written = contents(dialogs.saveAs);
        EXPECT_TRUE(written.startsWith(e.starts)) << e.name;
        // An empty array is contained in every array, so an empty "lacks" would fail below without
        // such a check; the two are guarded alike.
        if (!e.holds.isEmpty()) {
            EXPECT_TRUE(written.contains(e.holds)) << e.name;
        }
        if (!e.lacks.isEmpty()) {
            EXPECT_FALSE(written.contains(e.lacks)) << e.name;
        }
        EXPECT_TRUE(window->status().startsWith(QStringLiteral("Exported"))) << e.name;
    }
    EXPECT_TRUE(dialogs.failures.empty());

    // The folder of the last export is offered next time, also to a new preview.
    EXPECT_EQ(QSettings().value(QStringLiteral("preview/lastFolder")).toString(), dir.path());
    app::PreviewWindow other(one("frxOther", threePages()), &dialogs);
    // An empty name cancels the dialog, so the export returns false, but the suggestion has been
    // recorded by then: last folder, title and the ending of the format.
    dialogs.saveAs.clear();
    EXPECT_FALSE(other.exportDocument(ExportFormat::Pdf));
    EXPECT_EQ(dialogs.suggestions.back(), dir.filePath(QStringLiteral("frxOther.pdf")));
}

TEST_F(Preview, ExportsThroughTheToolbarWithTheTwoPagePdf) {
    dialogs.options = ExportOptions{2, 3, CsvEncoding::Utf8WithBom};
    dialogs.saveAs = path("two.pdf");
    action("actionExportPdf")->trigger();
    const QByteArray pdf = contents(dialogs.saveAs);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // Each page object carries /Type /Page, and the page tree carries /Type /Pages. Asking for a
    // line end or a space after the word counts the pages and leaves the tree out.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
}

TEST_F(Preview, FailedOrCancelledExportsAreNeverDone) {
    const QByteArray before = "an earlier file";
    {
        QFile earlier(path("kept.csv"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(before);
    }
    struct Attempt {
        const char* what;
        std::optional<ExportOptions> options;
        QString saveAs;
        bool failureShown;
    };
    // A cancelled dialog is no failure and shows no message; an export that cannot be done shows
    // exactly one. Two attempts name kept.csv itself, so a file opened for writing before the
    // pages are checked would lose its contents.
    const Attempt attempts[] = {
        {"options cancelled", std::nullopt, path("kept.csv"), false},
        {"file dialog cancelled", ExportOptions{1, 3, CsvEncoding::Utf8WithBom}, QString(), false},
        {"folder missing", ExportOptions{1, 3, CsvEncoding::Utf8WithBom}, path("missing/x.csv"), true},
        {"no such pages", ExportOptions{2, 7, CsvEncoding::Utf8WithBom}, path("kept.csv"), true},
    };
    for (const Attempt& a : attempts) {
        // Cleared for each attempt, so the count below belongs to that attempt alone.
        dialogs.failures.clear();
        dialogs.options = a.options;
        dialogs.saveAs = a.saveAs;
        EXPECT_FALSE(window->exportDocument(ExportFormat::Csv)) << a.what;
        EXPECT_EQ(dialogs.failures.size(), a.failureShown ? 1u : 0u) << a.what;
        EXPECT_FALSE(window->status().startsWith(QStringLiteral("Exported"))) << a.what;
    }
    // Checked once after the loop, since damage done by one attempt would not be undone by a later
    // one.
    EXPECT_EQ(contents(path("kept.csv")), before);
    EXPECT_FALSE(QFile::exists(path("missing/x.csv")));
}

TEST_F(Preview, SavedReportOpensAsItWasAndABadFileChangesNothing) {
    // Saved while page 3 is shown; the reopened report must still start on page 1.
    window->goToPage(3);
    dialogs.saveAs = path("report.izvr");
    ASSERT_TRUE(window->savePrepared());

    // Starts with a single empty page, so three pages afterwards can only have come from the file.
    app::PreviewWindow reopened(one("empty", {page("Page1", "Arial", {})}), &dialogs);
    dialogs.openAs = dialogs.saveAs;
    ASSERT_TRUE(reopened.openPrepared());
    EXPECT_EQ(reopened.currentPage(), 1);
    ASSERT_EQ(reopened.pageCount(), 3);
    for (std::size_t p = 0; p < 3; ++p) {
        // The sizes must agree before the texts are compared, because the loop below uses the same
        // index in both lists.
        ASSERT_EQ(reopened.pages()[p].cells.size(), window->pages()[p].cells.size());
        for (std::size_t c = 0; c < window->pages()[p].cells.size(); ++c)
            EXPECT_EQ(reopened.pages()[p].cells[c].text, window->pages()[p].cells[c].text);
    }
    EXPECT_TRUE(reopened.findNext(QStringLiteral("Total 42")));

    QFile junk(path("junk.izvr"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a report");
    // Closed before the preview reads it, so the junk bytes are really in the file; the object
    // still knows its name.
    junk.close();
    dialogs.openAs = junk.fileName();
    EXPECT_FALSE(reopened.openPrepared());
    EXPECT_EQ(dialogs.failures.size(), 1u);
    // The earlier report stays open: a file that cannot be read must not replace the pages already
    // shown.
    EXPECT_EQ(reopened.pageCount(), 3);
}

// A saved report keeps the account of its run once it has been read, and shows it beside its
// pages when opened again; a report saved while the account was still read keeps none.
TEST(SavedReport, KeepsTheAccountOfItsRun) {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::optional<app::explain::AccountView> read; // none while the account is read
    std::vector<app::PreviewItem> items = one("frxDeca", threePages());
    // The preview calls this when it needs the account and is not told when the value arrives. The
    // lambda refers to the local variable, which is declared before the window and so outlives it.
    items.front().account = [&] { return read; };
    app::PreviewWindow window(std::move(items), &dialogs);

    dialogs.saveAs = dir.filePath(QStringLiteral("while-reading.izvr"));
    // No account exists yet, so this file is written without one; the second save below asks again
    // and gets it.
    ASSERT_TRUE(window.savePrepared());
    read = app::explain::AccountView{QStringLiteral("Што стана со прочитаните посети"),
                                     {{QStringLiteral("Прочитани посети"), QStringLiteral("12389")}},
                                     {QStringLiteral("Прочитани се 12389 посети за периодот и изборот;")}};
    dialogs.saveAs = dir.filePath(QStringLiteral("read.izvr"));
    ASSERT_TRUE(window.savePrepared());

    // The file without an account comes again after the one with it, to show that the side panel
    // of the earlier report is taken away and does not stay beside other pages.
    struct Row {
        const char* file;
        bool account;
    } rows[] = {{"while-reading.izvr", false}, {"read.izvr", true}, {"while-reading.izvr", false}};
    app::PreviewWindow reopened(one("empty", {page("Page1", "Arial", {})}), &dialogs);
    // A child of a hidden window is never visible, so without this the panel check would fail for
    // the row that has an account.
    reopened.show();
    auto* panels = reopened.findChild<QStackedWidget*>(QStringLiteral("sidePanels"));
    for (const Row& row : rows) {
        dialogs.openAs = dir.filePath(QString::fromLatin1(row.file));
        ASSERT_TRUE(reopened.openPrepared()) << row.file;
        EXPECT_EQ(reopened.pageCount(), 3) << row.file;
        EXPECT_EQ(panels->isVisible(), row.account) << row.file;
        if (!row.account)
            continue;
        QStringList texts;
        for (const QLabel* label : panels->currentWidget()->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("Што стана со прочитаните посети"))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("12389")));
        // Saved again, the account stays with the report.
        dialogs.saveAs = dir.filePath(QStringLiteral("again.izvr"));
        ASSERT_TRUE(reopened.savePrepared());
        QFile again(dialogs.saveAs);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        const reportdoc::LoadResult loaded = reportdoc::loadPrepared(again);
        // Both parts may be missing and are read in the next line, so the test stops here if
        // either is.
        ASSERT_TRUE(loaded.document && loaded.document->account);
        EXPECT_EQ(loaded.document->account->figures.front().second, "12389");
    }
}

TEST_F(Preview, PrintsThroughThePrintDialogOrNotAtAll) {
    dialogs.printTo = path("printed.pdf");
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(contents(dialogs.printTo).startsWith("%PDF"));
    EXPECT_EQ(window->status(), QStringLiteral("Sent to the printer."));

    dialogs.printTo.clear();
    // A failed search puts another message in the status line. Otherwise it would still say that
    // the report was sent, and a cancelled print that wrongly claimed success could not be told
    // apart.
    window->findNext(QStringLiteral("no such text"));
    const QString before = window->status();
    EXPECT_FALSE(window->print());
    EXPECT_EQ(window->status(), before);
    EXPECT_TRUE(dialogs.failures.empty());
}

// A form page whose texts run to the corners of its 5 mm margins.
std::vector<reportdoc::Page> edgeToEdge() {
    // 5 mm are taken off on both sides, 10 mm in all, in the units of the report. The page itself
    // keeps its default margins, which must stay 5 mm for the corners to be where the test expects
    // them.
    const double width = reportdoc::PaperWidthUnits - 10 * reportdoc::UnitsPerMm;
    const double height = reportdoc::PaperHeightUnits - 10 * reportdoc::UnitsPerMm;
    // Narrows the standard cell to 60 and keeps its height of 20, which is why the lower right
    // cell is placed at width - 60 and height - 20.
    auto corner = [](std::string name, double left, double top, reportdoc::HAlign align) {
        reportdoc::Cell c = cell(std::move(name), top, "XX");
        c.left = left;
        c.width = 60;
        c.halign = align;
        return c;
    };
    return {page("Page1", "Arial",
                 {corner("topLeft", 0, 0, reportdoc::HAlign::Left),
                  corner("bottomRight", width - 60, height - 20, reportdoc::HAlign::Right)})};
}

TEST(Printing, APrinterWithWideUnprintableEdgesGetsTheWholeFormFitted) {
    QTemporaryDir dir;
    // Points of A4 landscape, and 25 mm the printer cannot print on.
    const QRectF sheet(0, 0, 841.9, 595.3);
    // 25 mm / 25.4 * 72 gives about 70.9 points, the unit in which the words of the PDF are
    // measured.
    const double edge = 25 / 25.4 * 72;
    struct Case {
        const char* what;
        std::optional<bool> fit;
        bool offered;
        bool allOnPrintableArea;
    };
    // Fitting is offered in both cases, as the edges are wider than the margins. With it turned
    // off the texts keep their places near the corners and so fall outside the printable area.
    const Case cases[] = {
        {"fitting offered and kept", std::nullopt, true, true},
        {"fitting turned off cuts", false, true, false},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        dialogs.printTo = dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(c.what)));
        dialogs.unprintable = QMarginsF(25, 25, 25, 25);
        dialogs.fit = c.fit;
        app::PreviewWindow window(one("frxEdge", edgeToEdge()), &dialogs);
        // The offer to fit is made before the print dialog opens, so the preview's own printer
        // must have the wide edges already; the scripted dialog sets the same ones again.
        window.printer().setOutputFormat(QPrinter::PdfFormat);
        window.printer().setPageMargins(dialogs.unprintable, QPageLayout::Millimeter);
        ASSERT_TRUE(window.print()) << c.what;
        EXPECT_EQ(dialogs.fitOffered, c.offered) << c.what;
        const std::vector<izv::test::PdfWord> words = izv::test::pdfWords(dialogs.printTo);
        // Without this a page with no words would pass, because all_of is true for an empty list.
        ASSERT_EQ(words.size(), 2u) << c.what;
        // Half a point is allowed on each side for rounding in the PDF.
        const QRectF printable = sheet.adjusted(edge - 0.5, edge - 0.5, -edge + 0.5, -edge + 0.5);
        const bool inside = std::all_of(words.begin(), words.end(),
                                        [&](const izv::test::PdfWord& w) { return printable.contains(w.box); });
        EXPECT_EQ(inside, c.allOnPrintableArea) << c.what;
    }
}

TEST(Printing, FittedSheetMovesOnlyWhatTheMarginsDoNotHold) {
    reportdoc::Page page;
    // Margins are in millimetres, so they take 50 units of the paper below on each side. The
    // content then runs from 50 to 2920 across and from 50 to 2050 down.
    page.marginLeft = page.marginRight = page.marginTop = page.marginBottom = 5;
    const QRectF paper(0, 0, 2970, 2100); // 10 units a millimetre
    struct Case {
        const char* what;
        QRectF printable;
        QRectF sheet;
    };
    // In the scaled case the ratios are 2770 / 2870 = 0.965 and 1900 / 2000 = 0.95, and the
    // smaller one is used. The area's centre is (1485, 1050); half the scaled content is 1363.25
    // by 950 and the scaled margin 47.5, so the sheet starts at (74.25, 52.5). With one wide edge
    // the content moves from 50 to 100 and ends at 2970, exactly at the edge of the area.
    const Case cases[] = {
        {"printable area inside the margins' edges: unchanged", QRectF(30, 30, 2910, 2040), paper},
        {"the whole sheet printable: unchanged", paper, paper},
        // Content 2870 x 2000 into 2770 x 1900: scale 0.95, content centred on the area.
        {"10 mm edges: scaled and centred", QRectF(100, 100, 2770, 1900),
         QRectF(QPointF(1485 - 1363.25 - 47.5, 1050 - 950 - 47.5), QSizeF(2821.5, 1995))},
        // Only the left edge is wider, and the content still fits across: it moves over, unscaled.
        {"one wide edge", QRectF(100, 0, 2870, 2100), QRectF(50, 0, 2970, 2100)},
    };
    for (const Case& c : cases) {
        const QRectF got = reportdoc::fittedSheet(page, paper, c.printable);
        EXPECT_NEAR(got.left(), c.sheet.left(), 0.01) << c.what;
        EXPECT_NEAR(got.top(), c.sheet.top(), 0.01) << c.what;
        EXPECT_NEAR(got.width(), c.sheet.width(), 0.01) << c.what;
        EXPECT_NEAR(got.height(), c.sheet.height(), 0.01) << c.what;
    }
}

TEST_F(Preview, WithoutAPrinterPrintOffersAPdfExport) {
    dialogs.printerInstalled = false;
    // Set although it must not be used: if the print dialog were reached after all, this file
    // would appear and the last check would fail.
    dialogs.printTo = path("never.pdf");
    dialogs.options = ExportOptions{1, 3, CsvEncoding::Utf8WithBom};
    dialogs.saveAs = path("instead.pdf");
    struct Answer {
        bool takePdf;
        bool done;
    };
    // Refusing comes first, so the file cannot exist yet from the accepted export. print() answers
    // true when the PDF was written instead.
    for (const Answer a : {Answer{false, false}, Answer{true, true}}) {
        dialogs.takePdf = a.takePdf;
        EXPECT_EQ(window->print(), a.done);
        EXPECT_EQ(QFile::exists(path("instead.pdf")), a.done);
    }
    EXPECT_EQ(dialogs.pdfOffers, 2);
    EXPECT_FALSE(QFile::exists(path("never.pdf")));
}

TEST_F(Preview, EscapeInTheFindFieldClosesTheFieldThenThePreview) {
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    auto* findText = window->findChild<QLineEdit*>(QStringLiteral("findText"));
    ASSERT_TRUE(findText->isVisible());
    // The key goes to the field and must end there; if it also reached the dialog, the whole
    // preview would close with the first Escape.
    QTest::keyClick(findText, Qt::Key_Escape);
    EXPECT_FALSE(findText->isVisible());
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(Preview, WheelTurnsThePageAtItsTopAndBottom) {
    window->resize(700, 400); // the page is taller than the window
    // The scroll bar gets its new range only when the resize has been handled, and the table below
    // reads its maximum.
    QApplication::processEvents();
    QScrollArea* area = window->findChild<QScrollArea*>(QStringLiteral("pageArea"));
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // 120 is one notch of a common wheel and a negative value scrolls down. The event is sent
    // straight to the viewport, so the place of the real mouse does not matter.
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(50, 50), area->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area->viewport(), &event);
    };
    struct Turn {
        const char* what;
        int scrollTo; // -1: leave the bar where it is
        int delta;
        int page;
        bool atTop;
    };
    // The turns follow one another: the second goes to page 2 and the third starts there at the
    // top. Turning back lands at the bottom of page 1, not its top, so that reading upwards goes
    // on without a jump. The maximum is read once for page 1, which is enough as the pages are of
    // one size.
    const Turn turns[] = {
        {"down inside the page scrolls", 0, -120, 1, false},
        {"down at the bottom turns to the next page's top", bar->maximum(), -120, 2, true},
        {"up at the top turns to the previous page's bottom", 0, 120, 1, false},
        {"up at the top of the first page stays", 0, 120, 1, true},
    };
    for (const Turn& t : turns) {
        if (t.scrollTo >= 0)
            bar->setValue(t.scrollTo);
        wheel(t.delta);
        EXPECT_EQ(window->currentPage(), t.page) << t.what;
        EXPECT_EQ(bar->value() == 0, t.atTop) << t.what;
    }
}

TEST_F(Preview, ProposesTheDocumentsFileNameAndRemembersOnlyASuccessfulFolder) {
    std::vector<app::PreviewItem> items = one("frxDeca", threePages());
    items.front().title = QStringLiteral("Утврдени заболувања");
    items.front().baseFileName = QStringLiteral("morbidity-general_2026-07-01_2026-09-30");
    app::PreviewWindow named(std::move(items), &dialogs);
    EXPECT_EQ(named.windowTitle(), QStringLiteral("Утврдени заболувања"));

    // A known starting value, since the setting outlives a window and may hold the folder of
    // another test.
    QSettings().setValue(QStringLiteral("preview/lastFolder"), dir.path());
    dialogs.options = ExportOptions{1, 3, CsvEncoding::Utf8WithBom};
    dialogs.saveAs = path("missing/x.pdf"); // a folder that does not exist: the export fails
    EXPECT_FALSE(named.exportDocument(ExportFormat::Pdf));
    // The file name comes from baseFileName, while the window title above comes from title; a
    // Cyrillic title need not end up in the file's name.
    EXPECT_EQ(dialogs.suggestions.back(), dir.filePath(QStringLiteral("morbidity-general_2026-07-01_2026-09-30.pdf")));
    EXPECT_EQ(QSettings().value(QStringLiteral("preview/lastFolder")).toString(), dir.path());
    // This window is never shown, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the label itself is hidden.
    EXPECT_FALSE(named.findChild<QLabel*>(QStringLiteral("statusLinks"))->isVisibleTo(&named));

    QDir(dir.path()).mkdir(QStringLiteral("out"));
    dialogs.saveAs = path("out/x.pdf");
    ASSERT_TRUE(named.exportDocument(ExportFormat::Pdf));
    EXPECT_EQ(QSettings().value(QStringLiteral("preview/lastFolder")).toString(), path("out"));
    // The status line offers the file and its folder.
    auto* links = named.findChild<QLabel*>(QStringLiteral("statusLinks"));
    EXPECT_TRUE(links->isVisibleTo(&named));
    // Sends the signal that a click on the link would send. The texts "file" and "folder" are the
    // link targets the window tells apart.
    emit links->linkActivated(QStringLiteral("file"));
    emit links->linkActivated(QStringLiteral("folder"));
    EXPECT_EQ(dialogs.opened, (std::vector<QString>{path("out/x.pdf"), path("out")}));
}

TEST_F(Preview, ExportsForTheInstituteWithTheConfiguredMappingAndOffersNoPeriodDhis2CannotStore) {
    // A form the preview only shows (no run behind it) offers no export for the institute.
    EXPECT_FALSE(action("actionExportAdx")->isEnabled());

    reports::forms::FilledForm filled;
    filled.form = reports::visits::VisitsForm::PosetaOrdinacija;
    filled.period = {std::chrono::year(2026) / 4 / 1, std::chrono::year(2026) / 6 / 30};
    filled.institution.mb_statistika = "4029575";
    // Gives a value to each cell the form defines, so the number of exported values can be
    // compared with the definition further down.
    for (const exchange::CountCellDefinition& cell : exchange::countCells(filled.form))
        filled.cells.push_back({cell.name, "2"});
    std::vector<app::PreviewItem> items = one("frxPosetaOrdinacija", threePages());
    items.front().filled = filled;
    // The first item has its own copy by now, so changing the period here affects only the second.
    // 5 April to 3 May is 26 + 3 = 29 days.
    filled.period = {std::chrono::year(2026) / 4 / 5, std::chrono::year(2026) / 5 / 3};
    std::vector<app::PreviewItem> odd = one("frxPosetaOrdinacija", threePages());
    odd.front().filled = filled;
    items.push_back(std::move(odd.front()));
    app::PreviewWindow shown(std::move(items), &dialogs);
    // The configuration names the institute's mapping, as the batch program reads it.
    {
        QFile mapping(dir.filePath(QStringLiteral("institute.csv")));
        ASSERT_TRUE(mapping.open(QIODevice::WriteOnly));
        mapping.write("cell;dataElement;categoryOptionCombo;orgUnit\nvkupno_grad;VISITS;urban;OU-7\n");
        QFile config(dir.filePath(QStringLiteral("izvestai.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[exchange]\nmapping-visits-general=institute.csv\n");
    }
    shown.setConfigFile(dir.filePath(QStringLiteral("izvestai.ini")).toStdString());
    auto* adx = shown.findChild<QAction*>(QStringLiteral("actionExportAdx"));
    auto* dhis2 = shown.findChild<QAction*>(QStringLiteral("actionExportDhis2"));
    ASSERT_TRUE(adx->isEnabled());

    dialogs.saveAs = path("form.xml");
    // No export options were set, so an options dialog would count as cancelled; the file is
    // written because this export does not depend on one.
    adx->trigger();
    const QByteArray xml = contents(dialogs.saveAs);
    EXPECT_TRUE(xml.contains("urn:ihe:qrph:adx:2015"));
    // 1 April to 30 June is written as its first day and a length of three months.
    EXPECT_TRUE(xml.contains("period=\"2026-04-01/P3M\""));
    EXPECT_TRUE(xml.contains("orgUnit=\"OU-7\""));
    EXPECT_TRUE(xml.contains("dataElement=\"VISITS\" categoryOptionCombo=\"urban\""));
    // One value is expected for each cell of the form, also for those the mapping does not name.
    EXPECT_EQ(xml.count("<dataValue "), static_cast<qsizetype>(exchange::countCells(filled.form).size()));
    // The status line names the mapping it used.
    EXPECT_TRUE(shown.status().contains(QStringLiteral("institute.csv"))) << shown.status().toStdString();

    // 29 days are no period DHIS2 stores: neither format is offered, and the tool tip says why.
    shown.setCurrentDocument(1);
    for (QAction* exchangeAction : {adx, dhis2}) {
        EXPECT_FALSE(exchangeAction->isEnabled());
        EXPECT_TRUE(exchangeAction->toolTip().contains(QStringLiteral("202604"))) << exchangeAction->toolTip().toStdString();
    }
    // Going back must enable the action again and remove the explanation, so both depend on the
    // document shown and not on the one before it.
    shown.setCurrentDocument(0);
    EXPECT_TRUE(dhis2->isEnabled());
    EXPECT_FALSE(dhis2->toolTip().contains(QStringLiteral("202604")));
}

TEST_F(Preview, AnOpenedReportProposesTheOpenedFilesNameNotItsStoredTitle) {
    // A saved report whose stored title reaches out of the folder.
    {
        std::vector<app::PreviewItem> items = one("frxDeca", threePages());
        items.front().title = QStringLiteral("../../elsewhere/x");
        app::PreviewWindow crafted(std::move(items), &dialogs);
        // Writes to the given path without a dialog. The odd title is stored in the file as it is,
        // and only the later proposal of a name has to cope with it.
        ASSERT_TRUE(crafted.writePrepared(path("kvartal.izvr")));
    }
    dialogs.openAs = path("kvartal.izvr");
    ASSERT_TRUE(window->openPrepared());
    EXPECT_EQ(window->suggestedPath(QStringLiteral("pdf")), dir.filePath(QStringLiteral("kvartal.pdf")));
}

TEST(FileNames, SafeFileNamesKeepOnlyTheLastPartWithoutForbiddenCharacters) {
    struct Case {
        QString text;
        QString name;
    };
    // Both kinds of slash separate parts, and only the last part counts. Forbidden characters and
    // line breaks become one underscore each, and dots at the ends are dropped. If nothing is
    // left, as with ".." or "dir/", the name is "report". Letters outside ASCII stay, and 300
    // characters are cut to 120.
    const Case cases[] = {
        {QStringLiteral("morbidity-general_2026-07-01_2026-09-30"),
         QStringLiteral("morbidity-general_2026-07-01_2026-09-30")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("passwd")},
        {QStringLiteral("C:\\Users\\x\\report"), QStringLiteral("report")},
        {QStringLiteral("a:b*c?d\"e<f>g|h"), QStringLiteral("a_b_c_d_e_f_g_h")},
        {QStringLiteral("line\nbreak"), QStringLiteral("line_break")},
        {QStringLiteral(".hidden."), QStringLiteral("hidden")},
        {QStringLiteral(".."), QStringLiteral("report")},
        {QStringLiteral("dir/"), QStringLiteral("report")},
        {QStringLiteral("Утврдени заболувања"), QStringLiteral("Утврдени заболувања")},
        {QString(300, QLatin1Char('x')), QString(120, QLatin1Char('x'))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::safeFileName(c.text), c.name) << c.text.toStdString();
}

// Two forms of one period in one preview.
class TwoDocuments : public testing::Test {
protected:
    // The first document has three pages, a side panel and a handler for its cells; the second has
    // one page and neither of the two. The tests switch between them to see that nothing carries
    // over.
    void SetUp() override {
        std::vector<app::PreviewItem> items = one("frxDeca", threePages());
        items.front().title = QStringLiteral("Заболувања");
        items.front().makeSidePanel = [](QWidget* parent) {
            auto* panel = new QLabel(QStringLiteral("сметка"), parent);
            // The name lets a test find the label inside the window; the parent passed in owns it.
            panel->setObjectName(QStringLiteral("account"));
            return panel;
        };
        items.front().onCellActivated = [this](const QString& name) { activated.push_back(name); };
        reportdoc::Page visits = page("Page1", "Arial", {cell("vkupno_grad", 0, "17")});
        items.push_back({reportdoc::Document("frxPosetaDeca", {visits}), QStringLiteral("Посета"), {}, {}, {}, {}, {}});
        window = std::make_unique<app::PreviewWindow>(std::move(items), &dialogs);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QListWidget* list() const { return window->findChild<QListWidget*>(QStringLiteral("documentList")); }

    ScriptedDialogs dialogs;
    // Filled by the handler set in SetUp, which the window keeps, so it is declared before the
    // window and outlives it.
    std::vector<QString> activated;
    std::unique_ptr<app::PreviewWindow> window;
};

TEST_F(TwoDocuments, TheListSwitchesDocumentTitleAndSidePanel) {
    ASSERT_TRUE(list()->isVisible());
    ASSERT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->item(1)->text(), QStringLiteral("Посета"));
    auto* panels = window->findChild<QStackedWidget*>(QStringLiteral("sidePanels"));
    struct Step {
        int document;
        QString title;
        int pages;
        bool panel;
    };
    // Leaves the first document on page 3, so that the check after the loop can tell a kept page
    // from a reset one.
    window->goToPage(3);
    // Goes away and comes back: the panel must disappear for the second document and return for
    // the first.
    const Step steps[] = {{1, QStringLiteral("Посета"), 1, false}, {0, QStringLiteral("Заболувања"), 3, true}};
    for (const Step& s : steps) {
        list()->setCurrentRow(s.document);
        EXPECT_EQ(window->currentDocument(), s.document);
        EXPECT_EQ(window->windowTitle(), s.title);
        EXPECT_EQ(window->pageCount(), s.pages);
        EXPECT_EQ(panels->isVisible(), s.panel) << s.title.toStdString();
    }
    // Each document keeps its own page.
    EXPECT_EQ(window->currentPage(), 3);
    EXPECT_NE(window->findChild<QLabel*>(QStringLiteral("account")), nullptr);
}

// The six forms' titles differ only at their ends: each entry shows its whole title, wrapped to the
// list's width, however wide the list is.
TEST(DocumentList, ShowsEachTitleWholeInLinesThatFit) {
    const QString title = QStringLiteral("Утврдени заболувања – состојби според возраста и полот, училишни деца и младина");
    std::vector<app::PreviewItem> items = one("frxMladina", threePages());
    items.front().title = title;
    // The list is shown only when there is more than one document, so a second one is needed
    // although only the first entry is examined.
    items.push_back(one("frxDeca", threePages()).front());
    ScriptedDialogs dialogs;
    app::PreviewWindow window(std::move(items), &dialogs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* list = window.findChild<QListWidget*>(QStringLiteral("documentList"));
    for (const int width : {220, 320}) {
        list->setFixedWidth(width);
        // The new width reaches the list's contents through events, and the text must be wrapped
        // again before it is read.
        QCoreApplication::processEvents();
        const QString shown = list->item(0)->text();
        const QStringList lines = shown.split(u'\n');
        EXPECT_GT(lines.size(), 1) << width;
        // Joining the lines with spaces must give the title back, so breaks may only take the
        // place of spaces and nothing may be shortened.
        EXPECT_EQ(lines.join(u' '), title) << width;
        for (const QString& line : lines)
            EXPECT_LE(list->fontMetrics().horizontalAdvance(line), list->viewport()->width()) << line.toStdString();
        EXPECT_EQ(list->item(0)->toolTip(), title);
    }
}

TEST_F(TwoDocuments, DoubleClickOnANamedCellAsksForWhatIsBehindIt) {
    app::PageView& view = window->view();
    const reportdoc::Cell& lekar = window->pages()[0].cells[1];
    const QPoint onLekar = view.cellRect(lekar).center().toPoint();
    // cellRect() is in the coordinates of the view, so its centre can be clicked directly. The
    // second click hits no cell and must not add an entry.
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, onLekar);
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2)); // beside the sheet
    EXPECT_EQ(activated, std::vector<QString>{QStringLiteral("lekar")});

    // The second document has no drill-down: nothing happens.
    window->setCurrentDocument(1);
    const QPoint onCount = view.cellRect(window->pages()[0].cells[0]).center().toPoint();
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, onCount);
    // Still the one entry from the first document; a double click where no handler is set must be
    // ignored and must not reach the handler of the other document.
    EXPECT_EQ(activated.size(), 1u);
}

TEST_F(TwoDocuments, ExportAllWritesOneFilePerFormAfterOneQuestion) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Neither document has a base file name, so the files are named after the titles. Only this
    // one exists beforehand.
    const QString visits = dir.filePath(QStringLiteral("Посета.csv"));
    {
        QFile earlier(visits);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    const QString morbidity = dir.filePath(QStringLiteral("Заболувања.csv"));
    dialogs.exportAll = app::ExportAllChoice{ExportFormat::Csv, dir.path()};

    // Refused: nothing is written, and the question named only the file that exists.
    EXPECT_FALSE(window->exportAll());
    ASSERT_EQ(dialogs.replaceAsked.size(), 1u);
    EXPECT_EQ(dialogs.replaceAsked[0], QStringList{QDir::toNativeSeparators(visits)});
    EXPECT_FALSE(QFile::exists(morbidity));
    EXPECT_EQ(contents(visits), QByteArray("earlier"));

    dialogs.replace = true;
    EXPECT_TRUE(window->exportAll());
    // No export options are set here either: the Cyrillic text in UTF-8 shows which encoding is
    // used when none is asked for.
    EXPECT_TRUE(contents(morbidity).contains(QStringLiteral("Петровска").toUtf8()));
    EXPECT_TRUE(contents(visits).contains("17"));

    // A folder that cannot be written: a failure, and no file.
    dialogs.exportAll = app::ExportAllChoice{ExportFormat::Pdf, dir.filePath(QStringLiteral("missing"))};
    EXPECT_FALSE(window->exportAll());
    EXPECT_FALSE(dialogs.failures.empty());
    // True as well when the folder does not exist, so this holds whether or not it was created, as
    // long as no file is in it.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

// The visits file cannot be written (a full device in its place): the morbidity file, already
// written, is put back as it was, and the device stays a device.
TEST_F(TwoDocuments, ExportAllIsAllOrNone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString morbidity = dir.filePath(QStringLiteral("Заболувања.csv"));
    // Built from UTF-16, so the Cyrillic name is converted for the file system and not read in
    // some narrow encoding.
    std::ofstream(std::filesystem::path(morbidity.toStdU16String())) << "earlier";
    const std::filesystem::path full =
        izv::test::makeDevice(std::filesystem::path(dir.path().toStdU16String()), "Посета.csv", 7);
    dialogs.exportAll = app::ExportAllChoice{ExportFormat::Csv, dir.path()};
    dialogs.replace = true;

    EXPECT_FALSE(window->exportAll());
    ASSERT_EQ(dialogs.failures.size(), 1u);
    // The message must name the file that could not be written, so the user knows which of several
    // is the cause.
    EXPECT_TRUE(dialogs.failures[0].contains(QStringLiteral("Посета.csv"))) << dialogs.failures[0].toStdString();
    EXPECT_EQ(contents(morbidity), QByteArray("earlier"));
    EXPECT_TRUE(std::filesystem::is_character_file(full));
    // The morbidity file and the device, and nothing else. Hidden and system entries are listed
    // too: temporary files may be hidden, and Qt counts devices as system entries.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
              2);
}

TEST_F(TwoDocuments, PrintAllPrintsEveryDocumentInOneJob) {
    QTemporaryDir dir;
    dialogs.printTo = dir.filePath(QStringLiteral("all.pdf"));
    ASSERT_TRUE(window->printAll());
    const QByteArray pdf = contents(dialogs.printTo);
    // Three pages of the first document and one of the second, in a single file. Separate jobs to
    // the same name would leave only the pages of the last.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 4);
}

TEST(OneDocument, ShowsNoListAndNoSidePanel) {
    ScriptedDialogs dialogs;
    app::PreviewWindow window(one("frxTest", threePages()), &dialogs);
    // Shown first, since before that all three would be invisible whatever the window had decided.
    window.show();
    EXPECT_FALSE(window.findChild<QListWidget*>(QStringLiteral("documentList"))->isVisible());
    EXPECT_FALSE(window.findChild<QStackedWidget*>(QStringLiteral("sidePanels"))->isVisible());
    EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("actionExportAll"))->isVisible());
}

TEST(ExportOptions, PageChoiceAndCsvEncoding) {
    struct Choice {
        const char* button; // the page choice, by its caption
        int first;
        int last;
    };
    // The dialog below is opened for 13 pages with page 4 current. For "&Pages" only the start is
    // changed to 2, so the end keeps its first value, the last page.
    const Choice choices[] = {{"&All", 1, 13}, {"&Current page", 4, 4}, {"&Pages", 2, 13}};
    for (const Choice& c : choices) {
        app::ExportOptionsDialog dialog(ExportFormat::Csv, 13, 4, nullptr);
        // Buttons are found by their caption, with the ampersand that marks the shortcut key. If a
        // caption changes, nothing is clicked and the page check fails for the choices other than
        // the default.
        for (QRadioButton* button : dialog.findChildren<QRadioButton*>())
            if (button->text() == QString::fromLatin1(c.button))
                button->click();
        if (std::string_view(c.button) == "&Pages") {
            auto spins = dialog.findChildren<QSpinBox*>();
            // The index below is valid only if both fields are there; the first is the start of
            // the range and the second its end.
            ASSERT_EQ(spins.size(), 2);
            spins[0]->setValue(2);
        }
        // The second entry of the list must be Windows-1251; the order of the entries is part of
        // what is checked.
        dialog.findChild<QComboBox*>(QStringLiteral("encoding"))->setCurrentIndex(1);
        const ExportOptions options = dialog.options();
        EXPECT_EQ(options.firstPage, c.first) << c.button;
        EXPECT_EQ(options.lastPage, c.last) << c.button;
        EXPECT_EQ(options.encoding, CsvEncoding::Windows1251) << c.button;
    }
    // Only CSV asks for an encoding.
    app::ExportOptionsDialog pdf(ExportFormat::Pdf, 13, 1, nullptr);
    EXPECT_EQ(pdf.findChild<QComboBox*>(QStringLiteral("encoding")), nullptr);
}

TEST(ModalPreview, ShowsThePagesAndReturnsWhenClosed) {
    int pages = 0;
    double zoom = 0;
    // Queued before show(), which does not return until the preview is closed. The timer fires
    // inside the preview's own event loop, reads the values while the window is open and closes
    // it; without reject() the test would wait forever.
    QTimer::singleShot(0, [&] {
        if (auto* preview = qobject_cast<app::PreviewWindow*>(QApplication::activeModalWidget())) {
            pages = preview->pageCount();
            zoom = preview->zoom();
            preview->reject();
        }
    });
    app::ModalPreview().show(nullptr, one("frxTest", threePages()));
    // Both values start at 0, so these checks also fail if the timer did not find the preview.
    EXPECT_EQ(pages, 3);
    // The test's desktop screen has room for the page at full size.
    EXPECT_DOUBLE_EQ(zoom, 1.0);
}

} // namespace
