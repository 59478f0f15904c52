// A filled form printed through a real printing system: a CUPS scheduler of the test's own (its
// own folder, configuration, spool and logs, listening only on a socket in that folder) with one
// queue that writes what it prints into a PDF file, after CUPS's own PDF filter has laid the job
// out on the printer's paper as it does for a real printer. The preview prints as it does after
// the user picked that queue in the print dialog; the test waits for the job to leave the queue
// and reads the pages that came out.
//
// The machine's own printing system is never used: the client side reaches the scheduler only
// through CUPS_SERVER, set before the application starts, and the scheduler ends with the test
// (also when the test program dies). Two runs side by side each have their own folder and socket.
#include "app/preview/previewwindow.h"
#include "app/preview/standardpreviewdialogs.h"
#include "app/register/filledpreview.h"
#include "reports/audit/celldrill.h"
#include "reports/morbidity/morbidityrun.h"
#include "reports/visits/visitsrun.h"
#include "tests/support/pdftext.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/prctl.h>

namespace {

using namespace std::chrono_literals;

const QString QueueName = QStringLiteral("izvestai-test");

// A printer's description of A4 paper with 10 mm it cannot print on, whose jobs CUPS's PDF filter
// (pdftopdf) lays out on the paper and hands on as PDF: what a PDF-taking office printer's driver
// declares.
const char* const PrinterDescription = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "IZVTEST.PPD"
*Manufacturer: "Test"
*Product: "(Test PDF Printer)"
*ModelName: "Test PDF Printer"
*ShortNickName: "Test PDF Printer"
*NickName: "Test PDF Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "28.35 28.35 566.65 813.65"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// The scheduler listens only on a socket in its folder: no port to share with another run, and
// no one else on the machine reaches it. The test's user sets up its own queue.
const char* const SchedulerSettings = R"(Listen {folder}/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
DefaultPolicy open
<Policy open>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

// Everything the scheduler keeps is in its folder; its queue may write into a file.
const char* const SchedulerFiles = R"(FileDevice Yes
ServerRoot {folder}
RequestRoot {folder}/spool
TempDir {folder}/spool/tmp
CacheDir {folder}/cache
StateDir {folder}/state
ErrorLog {folder}/log/error_log
AccessLog {folder}/log/access_log
PageLog {folder}/log/page_log
)";

bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size() &&
           file.flush();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program's standard output; none, with the reason in `error`, when it cannot be run or fails.
std::optional<QString> outputOf(const QString& program, const QStringList& arguments, QString* error = nullptr) {
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(30'000);
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return QString::fromUtf8(process.readAllStandardOutput());
    if (error)
        *error = program + u' ' + arguments.join(u' ') + QStringLiteral(": ") +
                 (finished ? QString::fromUtf8(process.readAllStandardError()).trimmed()
                           : QStringLiteral("did not finish: ") + process.errorString());
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    return std::nullopt;
}

// Where a program is installed; the scheduler and lpadmin are in /usr/sbin, off an ordinary
// user's path. Empty when it is not installed.
QString program(const char* name) {
    const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
    return found.isEmpty() ? QStandardPaths::findExecutable(QString::fromLatin1(name),
                                                            {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                           : found;
}

// The CUPS scheduler of the test program and its one queue. The folder and the client's setting
// are made at once, before anything in the program talks to a printing system; the scheduler is
// started by start(), once the application exists, and stopped when the object goes.
class PrivateCups {
public:
    PrivateCups() : m_folder("izv-cups"), m_root(QString::fromStdU16String(m_folder.path().u16string())) {
        const QDir root(m_root);
        for (const char* sub : {"spool/tmp", "cache", "state", "log", "out"})
            root.mkpath(QString::fromLatin1(sub));
        const QByteArray folder = QFile::encodeName(m_root);
        m_written = writeFile(path("cupsd.conf"), QByteArray(SchedulerSettings).replace("{folder}", folder)) &&
                    writeFile(path("cups-files.conf"), QByteArray(SchedulerFiles).replace("{folder}", folder)) &&
                    writeFile(path("printer.ppd"), PrinterDescription);
        // Every CUPS client of this process (Qt's printing, lpadmin, lpstat) asks this scheduler,
        // and the user's chosen printer does not stand in for the scheduler's default.
        qputenv("CUPS_SERVER", QFile::encodeName(socket()));
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
    }

    ~PrivateCups() {
        if (m_scheduler.state() == QProcess::NotRunning)
            return;
        m_scheduler.terminate();
        if (!m_scheduler.waitForFinished(10'000)) {
            m_scheduler.kill();
            m_scheduler.waitForFinished();
        }
    }

    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Starts the scheduler and sets up the queue, the scheduler's default as on a practice's
    // computer with one printer. Empty when done; otherwise what went wrong.
    QString start() {
        if (!m_written)
            return QStringLiteral("the scheduler's settings cannot be written into ") + m_root;
        m_scheduler.setProgram(program("cupsd"));
        m_scheduler.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), path("cupsd.conf"), QStringLiteral("-s"),
                                  path("cups-files.conf")});
        m_scheduler.setProcessChannelMode(QProcess::ForwardedChannels);
        // The scheduler ends with the test program, however that ends.
        m_scheduler.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_scheduler.start();
        if (!m_scheduler.waitForStarted(10'000))
            return QStringLiteral("cupsd does not start: ") + m_scheduler.errorString();
        const QStringList queue = {QStringLiteral("-p"),
                                   QueueName,
                                   QStringLiteral("-E"),
                                   QStringLiteral("-v"),
                                   QStringLiteral("file://") + outputPath(),
                                   QStringLiteral("-P"),
                                   path("printer.ppd"),
                                   QStringLiteral("-D"),
                                   QStringLiteral("Printer of the izvestai tests")};
        // The queue is set up as soon as the scheduler answers.
        QString error;
        const QDeadlineTimer limit(20s);
        while (!outputOf(program("lpadmin"), queue, &error)) {
            if (limit.hasExpired() || m_scheduler.state() == QProcess::NotRunning)
                return QStringLiteral("cupsd does not set up the queue: ") + error + u'\n' + log();
            QTest::qWait(50);
        }
        if (!outputOf(program("lpadmin"), {QStringLiteral("-d"), QueueName}, &error))
            return error + u'\n' + log();
        return {};
    }

    // Where the queue writes the job it printed last.
    QString outputPath() const { return path("out/printed.pdf"); }

    // Waits until `jobs` jobs have been printed in all and none waits in the queue; the pages
    // each printed job put on paper, as the scheduler counted them. None after the time limit.
    std::optional<std::vector<int>> waitForPrintedJobs(int jobs, std::chrono::milliseconds timeLimit) {
        const QDeadlineTimer limit(timeLimit);
        do {
            const std::vector<int> pages = printedPages();
            if (static_cast<int>(pages.size()) >= jobs) {
                const std::optional<QString> waiting = outputOf(program("lpstat"), {QStringLiteral("-o"), QueueName});
                if (waiting && waiting->trimmed().isEmpty())
                    return pages;
            }
            QTest::qWait(50);
        } while (!limit.hasExpired());
        return std::nullopt;
    }

    // What the scheduler logged, for a failure's message.
    QString log() const {
        return QString::fromUtf8(readFile(path("log/error_log")).right(4000)) +
               QString::fromUtf8(readFile(path("log/page_log")));
    }

private:
    QString path(const char* name) const { return m_root + u'/' + QString::fromLatin1(name); }
    QString socket() const { return path("cups.sock"); }

    // The page log's "total" line of each job done, in order: the pages it printed.
    std::vector<int> printedPages() const {
        std::vector<int> pages;
        for (const QByteArray& line : readFile(path("log/page_log")).split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            const qsizetype total = fields.indexOf("total");
            if (total > 0 && total + 1 < fields.size())
                pages.push_back(fields[total + 1].toInt());
        }
        return pages;
    }

    izv::test::TempFolder m_folder;
    QString m_root;
    bool m_written = false;
    QProcess m_scheduler;
};

PrivateCups* cups = nullptr;

// The printing system's set-up before the application, as the application finds it when it starts.
class PrintingEnvironment : public testing::Environment {
public:
    void SetUp() override {
        m_cups = std::make_unique<PrivateCups>();
        cups = m_cups.get();
        QStandardPaths::setTestModeEnabled(true);
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override {
        cups = nullptr;
        m_cups.reset();
        m_application.reset();
    }

private:
    int m_argc = 1;
    char m_name[16] = "izvestai-tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<PrivateCups> m_cups;
    std::unique_ptr<QApplication> m_application;
};

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new PrintingEnvironment);

// The program's own dialogs, except that the print dialog is answered as a user answers it who
// picks the queue, and a page range when the case asks for one.
class PickedQueue : public app::StandardPreviewDialogs {
public:
    bool setUpPrint(QWidget*, QPrinter& printer, int, int, app::PrintChoices&) override {
        printer.setPrinterName(QueueName);
        if (range) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(range->first, range->second);
        } else {
            printer.setPrintRange(QPrinter::AllPages);
        }
        return true;
    }
    void failure(QWidget*, const QString& text) override { failures.push_back(text); }

    std::optional<std::pair<int, int>> range;
    std::vector<QString> failures;
};

// The marker of a form's page: the form's marker followed by the page's number in two digits, so
// that no page's marker is part of another's.
QString markerOf(int marker, int page) {
    return QString::number(marker * 100 + page);
}

// A form filled as a run fills it, every count cell with a number below 100; the first count
// cell of each page holds the page's marker, markerOf(marker, page), to tell the pages apart.
reports::forms::FilledForm filledForm(const reports::forms::FormId& form, int marker) {
    reports::forms::FilledForm filled{form,         {std::chrono::year(2026) / 7 / 1, std::chrono::year(2026) / 9 / 30},
                                      std::nullopt, data::Settlement::GradSelo,
                                      {},           {}};
    const std::vector<reportdoc::Page> pages = app::registerui::formTemplate(form).prepare();
    for (std::size_t p = 0; p < pages.size(); ++p) {
        bool marked = false;
        for (const reportdoc::Cell& cell : pages[p].cells) {
            if (!reports::audit::isCountCell(form, cell.name))
                continue;
            filled.cells.push_back({cell.name, marked ? std::to_string(filled.cells.size() % 90 + 1)
                                                      : markerOf(marker, static_cast<int>(p) + 1).toStdString()});
            marked = true;
        }
        EXPECT_TRUE(marked) << "page " << p + 1 << " has no count cell";
    }
    return filled;
}

// The queue's paper, A4 as the printer feeds it, in points, and the part it prints on.
const QRectF Sheet(0, 0, 595, 842);
const QRectF PrintableArea = Sheet.adjusted(28.35, 28.35, -28.35, -28.35);

class Printing : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* tool : {"cupsd", "lpadmin", "lpstat", "pdftotext", "pdfinfo"})
            if (program(tool).isEmpty())
                s_missing += QString::fromLatin1(tool) + u' ';
        if (s_missing.isEmpty())
            s_startError = cups->start();
    }

    void SetUp() override {
        if (!s_missing.isEmpty())
            GTEST_SKIP() << "not installed: " << s_missing.toStdString()
                         << "(apt-get install cups-daemon cups-client cups-filters-core-drivers poppler-utils)";
        ASSERT_TRUE(s_startError.isEmpty()) << s_startError.toStdString();
    }

    static inline QString s_missing;
    static inline QString s_startError;
};

// The preview's print and "print all" with the queue picked: each job leaves the queue with the
// pages asked for, in order, the forms' texts readable and every word on the part of the paper
// the printer prints on.
TEST_F(Printing, FilledFormsComeOutOfTheQueueWithThePagesAskedFor) {
    using reports::morbidity::MorbidityForm;
    using reports::visits::VisitsForm;
    constexpr int Morbidity = 7351;
    constexpr int Visits = 6429;
    std::vector<app::PreviewItem> items;
    items.push_back(app::registerui::filledPreviewItem(filledForm(MorbidityForm::Deca, Morbidity)));
    items.push_back(app::registerui::filledPreviewItem(filledForm(VisitsForm::PosetaDeca, Visits)));
    PickedQueue dialogs;
    app::PreviewWindow window(std::move(items), &dialogs);
    window.setCurrentDocument(1);
    const int visitsPages = window.pageCount();
    window.setCurrentDocument(0);
    const int morbidityPages = window.pageCount();
    ASSERT_GE(morbidityPages, 3);

    // The queue is the printer the window starts with, found through Qt's printing support.
    EXPECT_TRUE(dialogs.hasPrinter());
    EXPECT_EQ(window.printer().printerName(), QueueName);

    const QString morbidityTitle = QStringLiteral("УТВРДЕНИ ЗАБОЛУВАЊА");
    const QString visitsTitle = QStringLiteral("Извештај за посета на ординација за деца");
    struct Case {
        const char* what;
        bool all;
        std::optional<std::pair<int, int>> range;
        int pages;
        QString firstPageHolds;
        QString firstPageMarker;
        QString lastPageMarker;
        QString lastPageHolds;
    };
    const Case cases[] = {
        {"the shown form", false, std::nullopt, morbidityPages, morbidityTitle, markerOf(Morbidity, 1),
         markerOf(Morbidity, morbidityPages), QString()},
        {"pages 2 and 3 of it", false, std::pair{2, 3}, 2, QString(), markerOf(Morbidity, 2), markerOf(Morbidity, 3),
         QString()},
        {"every form in one job", true, std::nullopt, morbidityPages + visitsPages, morbidityTitle,
         markerOf(Morbidity, 1), markerOf(Visits, visitsPages), visitsTitle},
    };
    int jobs = 0;
    for (const Case& c : cases) {
        QFile::remove(cups->outputPath());
        dialogs.range = c.range;
        QElapsedTimer took;
        took.start();
        ASSERT_TRUE(c.all ? window.printAll() : window.print())
            << c.what << ": " << (dialogs.failures.empty() ? "" : dialogs.failures.back().toStdString());
        EXPECT_EQ(window.status(), QStringLiteral("Sent to the printer.")) << c.what;
        const auto printed = cups->waitForPrintedJobs(++jobs, 60s);
        ASSERT_TRUE(printed) << c.what << ": the job did not leave the queue in a minute\n"
                             << cups->log().toStdString();
        std::cout << c.what << ": out of the queue " << took.elapsed() << " ms after the print was asked for\n";

        // The scheduler counted the pages it put on paper, and the file holds them.
        EXPECT_EQ(printed->back(), c.pages) << c.what;
        const QString pdf = cups->outputPath();
        ASSERT_EQ(izv::test::pdfPageCount(pdf), c.pages) << c.what;
        const QString first = izv::test::pdfPageText(pdf, 1);
        EXPECT_TRUE(first.contains(c.firstPageHolds)) << c.what << ":\n" << first.toStdString();
        EXPECT_TRUE(first.contains(c.firstPageMarker)) << c.what << ":\n" << first.toStdString();
        const QString last = izv::test::pdfPageText(pdf, c.pages);
        EXPECT_TRUE(last.contains(c.lastPageMarker)) << c.what << ":\n" << last.toStdString();
        EXPECT_TRUE(last.contains(c.lastPageHolds)) << c.what << ":\n" << last.toStdString();

        // The landscape form turned onto the portrait sheet whole and fitted inside the edges the
        // printer cannot print on, which are wider than the form's own margins.
        const std::vector<izv::test::PdfWord> words = izv::test::pdfWords(pdf, 1);
        ASSERT_FALSE(words.empty()) << c.what;
        const QRectF printable = PrintableArea.adjusted(-0.5, -0.5, 0.5, 0.5);
        QStringList outside;
        for (const izv::test::PdfWord& word : words)
            if (!printable.contains(word.box))
                outside << QStringLiteral("\"%1\" at %2, %3").arg(word.text).arg(word.box.x()).arg(word.box.y());
        EXPECT_TRUE(outside.isEmpty()) << c.what << ": " << outside.size() << " words on the unprintable edges, "
                                       << outside.mid(0, 5).join(QStringLiteral("; ")).toStdString();
    }
}

} // namespace
