// izvestai report FORM ... and izvestai report all ...: the runs of the report panels, with
// the filled forms written to files.
#include "app/audit/accounttext.h"
#include "app/audit/auditfiles.h"
#include "app/cli/commands.h"
#include "app/cli/connect.h"
#include "app/cli/exchangeoutputs.h"
#include "app/cli/recordedforms.h"
#include "app/cli/registerfile.h"
#include "app/cli/reportchoices.h"
#include "app/cli/reportrequest.h"
#include "app/cli/terminal.h"
#include "app/shared/dates.h"
#include "app/shared/platform.h"
#include "app/records/recordtexts.h"
#include "register/formregister.h"
#include "register/recording.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"
#include "reportdoc/csvwriter.h"
#include "reportdoc/outputset.h"
#include "reportdoc/pdfwriter.h"
#include "reportdoc/rtfwriter.h"
#include "reportdoc/templates/templates.h"
#include "reportdoc/xlsxwriter.h"
#include "reports/all/allforms.h"
#include "reports/forms/formfiles.h"
#include "reports/audit/accounting.h"
#include "reports/audit/celldrill.h"
#include "reports/morbidity/morbidityrun.h"
#include "reports/visits/visitsrun.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace app::cli {

using reportdoc::OutputSet;

using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

namespace {

// Cell texts are UTF-8 (the form's own texts ASCII, the database's as the data layer decoded
// them), as JSON wants them: only quotes, backslashes and control characters are escaped.
std::string jsonString(const std::string& text) {
    // The opening quote is put in here and the closing one at the return, so callers get a
    // complete JSON string and add no quotes themselves. An empty text gives "".
    std::string out = "\"";
    // The bytes are read as unsigned char because with a signed char the bytes of a Cyrillic
    // letter would be negative, fall under the 0x20 test and be escaped one by one instead of
    // passing through as UTF-8.
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Builds one JSON object with a line per cell, in the order of the run, so that the files of two
// runs can be compared line by line. An empty list still gives a valid object, just the two
// braces.
QByteArray cellsJson(const reports::CellTexts& cells) {
    std::string json = "{\n";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        json += "  " + jsonString(cells[i].name) + ": " + jsonString(cells[i].text);
        // JSON allows no comma after the last member: with three cells, the cells 0 and 1 get a
        // comma and cell 2 only the line end.
        json += i + 1 < cells.size() ? ",\n" : "\n";
    }
    json += "}\n";
    return QByteArray::fromStdString(json);
}

// Turns a failed result into a RuntimeError, so a writer that fails ends the command before
// ReportRun::finish commits the set. The writers passed here capture locals by reference and so
// rely on being called before outputs.add returns.
void add(OutputSet& outputs, const QString& file, const OutputSet::Writer& writer) {
    const reportdoc::WriteResult result = outputs.add(file, writer);
    if (!result.ok)
        throw RuntimeError{result.message};
}

// Writes the outputs of one filled form (kind -> file) into the set.
void writeForm(OutputSet& outputs, const FormChoice& form, const reports::CellTexts& cells,
               const std::map<std::string, QString>& files) {
    // The map holds only the kinds that were asked for, so a missing key means that output is
    // skipped.
    if (auto it = files.find("cells"); it != files.end()) {
        const QByteArray json = cellsJson(cells);
        add(outputs, it->second, [&](QIODevice& out) {
            // QIODevice::write can return -1 or fewer bytes than it was given; both differ from
            // the size and count as a failure.
            return out.write(json) == json.size() ? reportdoc::WriteResult{}
                                                  : reportdoc::WriteResult::failure(out.errorString());
        });
    }
    // The cells file needs no laid-out form, so a run that asks for none of the four document
    // formats stops here and is spared the template and the page preparation.
    if (files.count("pdf") == 0 && files.count("rtf") == 0 && files.count("csv") == 0 && files.count("xlsx") == 0)
        return;
    // Each call starts from a fresh template, so no text of one form can carry over into the next
    // when 'report all' comes through here six times.
    reportdoc::Document document = form.makeTemplate();
    for (const reports::CellText& cell : cells)
        document.setText(cell.name, cell.text, reportdoc::TextEncoding::Utf8);
    // The texts must be set before the pages are prepared. The pages are then made once and shared
    // by the four writers, so the formats show the same content.
    const std::vector<reportdoc::Page> pages = document.prepare();
    // The title and the time of creation go to the PDF and RTF writers; the CSV and workbook
    // writers take no such information.
    const reportdoc::ExportInfo info{QString::fromLatin1(form.name), QDateTime::currentDateTime()};
    if (auto it = files.find("pdf"); it != files.end())
        add(outputs, it->second, [&](QIODevice& out) { return reportdoc::writePdf(pages, out, info); });
    if (auto it = files.find("rtf"); it != files.end())
        add(outputs, it->second, [&](QIODevice& out) { return reportdoc::writeRtf(pages, out, info); });
    if (auto it = files.find("csv"); it != files.end())
        add(outputs, it->second, [&](QIODevice& out) { return reportdoc::writeCsv(pages, out); });
    if (auto it = files.find("xlsx"); it != files.end())
        add(outputs, it->second,
            [&](QIODevice& out) { return reportdoc::writeXlsx(pages, out, CommandLine::tr("Form")); });
}

// The account of a run as a file in the set.
void writeAccount(OutputSet& outputs, const QString& file, const reports::audit::RunAccount& account,
                  const char* formName) {
    // The JSON is made before the writer runs, so the writer only has to pass on the bytes and
    // check that they all went out.
    const QByteArray json = QJsonDocument(audit::accountJson(account, QLatin1String(formName))).toJson();
    add(outputs, file, [&](QIODevice& out) {
        return out.write(json) == json.size() ? reportdoc::WriteResult{}
                                              : reportdoc::WriteResult::failure(out.errorString());
    });
}

// The sentence of an empty period, on standard error: a warning that leaves the exit status as it is.
void warnOfPeriod(const QString& note) {
    // An empty note prints nothing, so callers can hand over the note of a run without first
    // asking whether the period had visits.
    if (!note.isEmpty())
        printLine(stderr, CommandLine::tr("izvestai: warning: %1").arg(note));
}

// A form is either a morbidity form or a visits form. The morbidity field is tested first, and
// visits is dereferenced without a test, so a form that has neither must not come here. The same
// choice is made in runOne, runOneAccounted and runRecorded.
bool countsAllZero(const FormChoice& form, const reports::CellTexts& cells) {
    if (form.morbidity)
        return reports::audit::countsAllZero(*form.morbidity, cells);
    return reports::audit::countsAllZero(*form.visits, cells);
}

bool exports(const Invocation& invocation) {
    return invocation.isSet("pdf") || invocation.isSet("rtf") || invocation.isSet("csv");
}

// What both commands share: the connection, the institution, the request, and the timing
// lines on a terminal.
class ReportRun {
public:
    // The order matters: the connection has to be open before the institution and the doctor are
    // looked up through it. Each of these steps comes before any counting, so a wrong doctor or a
    // refused connection shows up early.
    ReportRun(const ConnectionChoice& connection, const ReportChoices& choices) : m_choices(choices) {
        openConnection(m_connection, connection);
        m_institution = data::loadInstitution(m_connection, m_catalogue.qPZU);
        m_request.doctor = chosenDoctor(m_connection, m_catalogue, choices);
        // Without a choice of settlement the run takes GradSelo, the same default that
        // readReportRequest uses for the file names; the two must stay equal, or a file would be
        // named for another settlement than it counts.
        m_request.settlement = choices.settlement.value_or(data::Settlement::GradSelo);
        m_request.period = data::Period{choices.from, choices.to};
        // The progress lines appear only when standard error is a terminal, so a script that
        // captures it gets the warnings and errors without them.
        if (platform::isTerminal(stderr))
            printLine(stderr, CommandLine::tr("izvestai: counting the visits of %1 to %2 ...")
                                  .arg(dayText(choices.from), dayText(choices.to)));
    }

    // The last step of a run: it reports unreadable text met on the connection, then commits the
    // outputs, and only after that says that the run is done. It must come after every add to the
    // set, and it returns the exit status 0 or throws.
    int finish(OutputSet& outputs) {
        warnAboutUnreadableText(m_connection);
        const reportdoc::WriteResult committed = outputs.commit();
        if (!committed.ok)
            throw RuntimeError{committed.message};
        if (platform::isTerminal(stderr)) {
            // The time runs from m_start, which is set before the constructor's body, so it
            // includes opening the connection and the lookups as well as counting and writing.
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
            printLine(stderr, CommandLine::tr("izvestai: done in %1 ms").arg(ms.count()));
        }
        return 0;
    }

    // The note of an empty period, asked of the server only when the forms are empty.
    QString periodNote() {
        // Only the note and the two visit dates are filled in, because AccountText::periodNote
        // takes a whole account and this route has none from its run. The call costs a further
        // query, which is why callers first check that the counts are zero.
        reports::audit::RunAccount account;
        const reports::audit::PeriodFacts facts = reports::audit::periodFacts(m_connection, m_request.period);
        account.note = facts.note;
        account.firstVisit = facts.firstVisit;
        account.lastVisit = facts.lastVisit;
        return audit::AccountText::periodNote(account);
    }

    // Runs one form through the accounted runners, which take lists of forms. The form and its
    // counters are passed as lists of one, so the caller finds the result at the front of both
    // cells and accounts.
    reports::audit::AccountedRun runOneAccounted(const FormChoice& form) {
        if (form.morbidity) {
            // The tallies live on the heap here and in the other runs, which keeps these arrays
            // off the stack. They need to last only for the call, since the result is returned by
            // value.
            auto tallies = std::make_unique<demographics::TallyArrays>();
            const MorbidityForm one[] = {*form.morbidity};
            return reports::audit::runMorbidityAccounted(one, m_connection, m_catalogue, m_institution,
                                                         std::span<demographics::TallyArrays>(tallies.get(), 1),
                                                         m_request, formDate);
        }
        // A visits form is given the period alone, not the whole request: the doctor and the
        // settlement play no part in its run. It takes today's date as well.
        demographics::VisitCounters counters;
        const VisitsForm one[] = {*form.visits};
        return reports::audit::runVisitsAccounted(one, m_connection, m_catalogue, m_institution,
                                                  std::span<demographics::VisitCounters>(&counters, 1),
                                                  m_request.period, localToday(), formDate);
    }

    // The six forms from one read of the period, with their accounts; in the order of forms().
    reports::audit::AccountedRun runAllAccounted() {
        // Three tallies and three visit counters serve the six forms together, so the period's
        // visits have to be read only once.
        auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
        std::array<demographics::VisitCounters, 3> counters;
        return reports::audit::runAllAccounted(m_connection, m_institution, *tallies, counters, m_request,
                                               localToday(), formDate);
    }

    // The form as the run filled it, for the exchange formats.
    reports::forms::FilledForm filled(const FormChoice& form, const reports::CellTexts& cells) const {
        // The name must be one that formNamed knows, since its result is dereferenced untested.
        // The doctor starts out empty and is set below for morbidity forms alone, so a visits form
        // does not claim a doctor that its run never used.
        reports::forms::FilledForm f{*reports::forms::formNamed(form.name),
                                     m_request.period,
                                     std::nullopt,
                                     m_request.settlement,
                                     m_institution,
                                     cells};
        if (form.morbidity)
            f.doctor = m_request.doctor;
        return f;
    }

    // The plain counterpart of runOneAccounted, for a run without --audit or --record: it makes
    // the same choice between the two kinds of form but returns just the cells.
    reports::CellTexts runOne(const FormChoice& form) {
        if (form.morbidity) {
            auto tallies = std::make_unique<demographics::TallyArrays>();
            return reports::morbidity::runMorbidity(*form.morbidity, m_connection, m_catalogue, m_institution, *tallies,
                                                    m_request, formDate);
        }
        demographics::VisitCounters counters;
        return reports::visits::runVisits(*form.visits, m_connection, m_catalogue, m_institution, counters,
                                          m_request.period, localToday(), formDate);
    }

    // The form, or the six forms in the order of forms(), with their accounts and the visits each read.
    std::vector<registry::RecordedForm> runRecorded(registry::RecordedRunKind kind, const FormChoice& form) {
        // The id is built from whichever of the two fields the form has. A run of all six still
        // has to pass some form, and runReportAll passes the first.
        const reports::forms::FormId id = form.morbidity ? reports::forms::FormId{*form.morbidity}
                                                         : reports::forms::FormId{*form.visits};
        return registry::runRecorded(kind, id, m_request, m_connection, m_catalogue, m_institution, localToday(),
                                     formDate);
    }

    // The connection's parameters, which recordForms takes along with the recorded forms.
    const data::ConnectionParams& params() const { return m_connection.params(); }

    // The six forms from one read of the period's visits; in the order of forms().
    std::vector<reports::CellTexts> runAll() {
        // Like runAllAccounted, one set of three tallies and three counters for the six forms, but
        // without the accounts.
        auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
        std::array<demographics::VisitCounters, 3> counters;
        std::array<reports::CellTexts, 6> cells = reports::all::runAllForms(
            m_connection, m_institution, *tallies, counters, m_request, localToday(), formDate);
        // The fixed array becomes a vector so that the three routes of runReportAll end in the
        // same type; the move iterators spare copying the cell texts.
        return {std::make_move_iterator(cells.begin()), std::make_move_iterator(cells.end())};
    }

private:
    ReportChoices m_choices;
    data::Connection m_connection;
    data::QueryCatalogue m_catalogue;
    data::Institution m_institution;
    reports::morbidity::MorbidityRequest m_request;
    // As a default member initialiser this runs before the constructor's body, and so before the
    // connection is opened.
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// Lists the files of the recorded forms with their records, then writes them and puts them in
// place (writeFiles). The records are written first, so that the files can name them: when a file
// then fails, the sentence says that the records stand, and the register's list shows their files
// as not on the disk.
int finishRecorded(registry::FormRegister& reg, const std::vector<std::int64_t>& ids,
                   const std::vector<std::map<std::string, QString>>& files, const std::function<int()>& writeFiles) {
    // The files are noted before they are written, as the register must know of them even when the
    // writing fails.
    noteExports(reg, ids, files);
    try {
        return writeFiles();
    } catch (const RuntimeError& e) {
        throw RuntimeError{CommandLine::tr("%1\nizvestai: the form(s) are recorded as %2 in %3, but without these "
                                           "files: make them again with 'izvestai report' without --record.",
                                           nullptr, static_cast<int>(ids.size()))
                               .arg(e.message, records::recordNumbers(ids),
                                    QString::fromStdU16String(reg.file().u16string()))};
    }
}

// The register --record writes to, opened before anything is counted so that a register that
// cannot take the record stops the command before it writes a file.
std::optional<registry::FormRegister> openRegisterFor(const ReportRequest& request) {
    // Without --record the result is empty, and both commands take that as the sign to run without
    // a register.
    return request.record ? openRegisterToWrite(request.registerFile) : std::nullopt;
}

// The form's exchange files of the request.
ExchangeFiles exchangeFilesOf(const std::map<std::string, QString>& files) {
    // A format that was not asked for leaves its field as it was constructed, so addExchangeFiles
    // can tell from this struct which files to make.
    ExchangeFiles exchange;
    if (const auto it = files.find("adx"); it != files.end())
        exchange.adx = it->second;
    if (const auto it = files.find("dhis2"); it != files.end())
        exchange.dhis2 = it->second;
    return exchange;
}

// Takes one of three routes: with --record the run is recorded and its files are written from the
// recorded form; with --audit it is accounted but not recorded; otherwise the form is only
// counted. Each route ends in run.finish, without which no output would be committed.
int runReport(const Invocation& invocation) {
    const ReportRequest request = readReportRequest(invocation, false);
    const FormChoice& form = *request.forms.front();
    const std::map<std::string, QString>& files = request.files.front();
    const ExchangeFiles exchangeFiles = exchangeFilesOf(files);
    // The pointer leads into request, which lives to the end of the function, and is null when the
    // form has no mapping.
    const exchange::Mapping* mapping = request.mappings.front() ? &*request.mappings.front() : nullptr;
    const auto auditFile = files.find("audit");

    // The register is opened before ReportRun connects, so a register that fails stops the command
    // before the server is troubled.
    std::optional<registry::FormRegister> reg = openRegisterFor(request);
    ReportRun run(request.connection, request.choices);
    OutputSet outputs;
    if (reg) {
        const std::vector<registry::RecordedForm> made = run.runRecorded(registry::RecordedRunKind::OneForm, form);
        // The records are made first because their ids go into the exchange files below and into
        // the sentence shown when a file fails.
        const std::vector<std::int64_t> ids = recordForms(*reg, made, run.params());
        warnOfPeriod(audit::AccountText::periodNote(made.front().account));
        // The lambda captures by reference and is called within finishRecorded, while outputs,
        // made and ids still exist. An error thrown in it, from a writer or from the commit, gets
        // the sentence about the records added.
        return finishRecorded(*reg, ids, {files}, [&] {
            writeForm(outputs, form, made.front().filled.cells, files);
            addExchangeFiles(outputs, made.front().filled, exchangeFiles, mapping, ids.front());
            if (auditFile != files.end())
                writeAccount(outputs, auditFile->second, made.front().account, form.name);
            return run.finish(outputs);
        });
    }
    // The account already holds the facts of the period, so this route takes its warning from
    // there and needs no second query.
    if (auditFile != files.end()) {
        const reports::audit::AccountedRun accounted = run.runOneAccounted(form);
        writeForm(outputs, form, accounted.cells.front(), files);
        addExchangeFiles(outputs, run.filled(form, accounted.cells.front()), exchangeFiles, mapping);
        writeAccount(outputs, auditFile->second, accounted.accounts.front(), form.name);
        warnOfPeriod(audit::AccountText::periodNote(accounted.accounts.front()));
    } else {
        const reports::CellTexts cells = run.runOne(form);
        writeForm(outputs, form, cells, files);
        addExchangeFiles(outputs, run.filled(form, cells), exchangeFiles, mapping);
        // There is no account here, so the server is asked about the period only when every count
        // is zero; a form with counts needs no warning.
        if (countsAllZero(form, cells))
            warnOfPeriod(run.periodNote());
    }
    return run.finish(outputs);
}

// Fills cells by one of three routes and then writes the files in one common step. What else is
// filled tells that step which route it was: accounts stays empty in a plain run, and ids is empty
// unless the forms were recorded.
int runReportAll(const Invocation& invocation) {
    const ReportRequest request = readReportRequest(invocation, true);
    std::optional<registry::FormRegister> reg = openRegisterFor(request);
    ReportRun run(request.connection, request.choices);
    const bool audited = request.audited();
    std::vector<reports::CellTexts> cells;
    std::vector<reports::audit::RunAccount> accounts;
    std::vector<registry::RecordedForm> made;
    std::vector<std::int64_t> ids;
    if (reg) {
        made = run.runRecorded(registry::RecordedRunKind::AllSix, forms().front());
        ids = recordForms(*reg, made, run.params());
        // The accounts are kept even without --audit: they give the period's warning without
        // another query, while the account files are still written only when asked for.
        for (registry::RecordedForm& m : made) {
            cells.push_back(m.filled.cells);
            accounts.push_back(m.account);
        }
    } else if (audited) {
        reports::audit::AccountedRun accounted = run.runAllAccounted();
        cells = std::move(accounted.cells);
        accounts = std::move(accounted.accounts);
    } else {
        cells = run.runAll();
    }
    OutputSet outputs;
    // Starts true and is turned false by the first form that has a count; it is used only when
    // there are no accounts.
    bool empty = true;
    const auto writeFiles = [&] {
        // outDir can be dereferenced because readReportRequest refuses 'report all' without a
        // folder.
        outputs.createFolder(*request.outDir);
        // One index serves the forms, files, cells, mappings, accounts and ids, so all of them
        // must keep the order of forms(). A list in another order would put one form's counts into
        // another form's file.
        for (std::size_t f = 0; f < forms().size(); ++f) {
            const std::map<std::string, QString>& files = request.files[f];
            writeForm(outputs, forms()[f], cells[f], files);
            addExchangeFiles(outputs, run.filled(forms()[f], cells[f]), exchangeFilesOf(files),
                             request.mappings[f] ? &*request.mappings[f] : nullptr,
                             ids.empty() ? std::nullopt : std::optional(ids[f]));
            // audited() looks at the first form alone, yet at("audit") finds its key for each
            // form, since 'report all' gives the same kinds of output to all of them.
            if (audited)
                writeAccount(outputs, files.at("audit"), accounts[f], forms()[f].name);
            // Once one form has a count, empty is false and the short circuit spares checking the
            // cells of the forms after it.
            empty = empty && countsAllZero(forms()[f], cells[f]);
        }
        // The same sentence for every form: said once.
        if (!accounts.empty())
            warnOfPeriod(audit::AccountText::periodNote(accounts.front()));
        else if (empty)
            warnOfPeriod(run.periodNote());
        // Nothing is committed until the six forms have been added, so an error in the fifth
        // leaves the commit undone for the first four too.
        return run.finish(outputs);
    };
    // Only a recorded run goes through finishRecorded, since its files have records to be noted
    // against and a failure has to say that the records stand.
    return reg ? finishRecorded(*reg, ids, request.files, writeFiles) : writeFiles();
}

} // namespace


// Describes the command for one form: its output options take a FILE, and the names given here
// must match those in OutputKinds, by which readReportRequest looks them up.
CommandSpec reportCommand() {
    CommandSpec c;
    c.words = {QStringLiteral("report")};
    c.arguments = "FORM";
    c.argumentCount = 1;
    // QT_TRANSLATE_NOOP only marks the text for translation and leaves it a plain literal. Its
    // context is the one CommandLine::tr uses, so the text can be translated when the help is
    // shown.
    c.summary = QT_TRANSLATE_NOOP("app::cli::CommandLine", "counts one form of the period");
    c.options = choiceOptions();
    c.options.push_back(
        {"cells", "FILE",
         QT_TRANSLATE_NOOP("app::cli::CommandLine", "write every cell of the run and its text as JSON")});
    c.options.push_back({"pdf", "FILE", QT_TRANSLATE_NOOP("app::cli::CommandLine", "export the filled form as PDF")});
    c.options.push_back({"rtf", "FILE", QT_TRANSLATE_NOOP("app::cli::CommandLine", "export the filled form as RTF")});
    c.options.push_back(
        {"csv", "FILE",
         QT_TRANSLATE_NOOP("app::cli::CommandLine", "export the filled form as CSV (UTF-8 with a byte-order mark)")});
    c.options.push_back(
        {"xlsx", "FILE",
         QT_TRANSLATE_NOOP("app::cli::CommandLine",
                           "export the filled form as a workbook (.xlsx): its grid, the counts as numbers")});
    c.options.push_back(
        {"audit", "FILE",
         QT_TRANSLATE_NOOP("app::cli::CommandLine",
                           "write the account of the run as JSON: the visits read, counted and left out, and why")});
    for (const OptionSpec& option : exchangeOptions(true))
        c.options.push_back(option);
    addRecordOptions(c);
    c.needsGui = exports;
    c.run = runReport;
    return c;
}

// The same kinds of output as in reportCommand, but as switches: a null value name stands where
// FILE stood, because six forms cannot share one name and the files are named by form and period
// instead.
CommandSpec reportAllCommand() {
    CommandSpec c;
    c.words = {QStringLiteral("report"), QStringLiteral("all")};
    c.summary = QT_TRANSLATE_NOOP("app::cli::CommandLine",
                                  "counts the six forms of the period into DIR, named by form and period");
    c.options = choiceOptions();
    // The one output option here with a value of its own. That it is required is checked in
    // readReportRequest.
    c.options.push_back({"out", "DIR", QT_TRANSLATE_NOOP("app::cli::CommandLine", "the folder of the files")});
    c.options.push_back({"cells", nullptr, QT_TRANSLATE_NOOP("app::cli::CommandLine", "write the cells as JSON")});
    c.options.push_back({"pdf", nullptr, QT_TRANSLATE_NOOP("app::cli::CommandLine", "export the forms as PDF")});
    c.options.push_back({"rtf", nullptr, QT_TRANSLATE_NOOP("app::cli::CommandLine", "export the forms as RTF")});
    c.options.push_back({"csv", nullptr, QT_TRANSLATE_NOOP("app::cli::CommandLine", "export the forms as CSV")});
    c.options.push_back(
        {"xlsx", nullptr, QT_TRANSLATE_NOOP("app::cli::CommandLine", "export the forms as workbooks (.xlsx)")});
    c.options.push_back(
        {"audit", nullptr, QT_TRANSLATE_NOOP("app::cli::CommandLine", "write the account of each form's run as JSON")});
    for (const OptionSpec& option : exchangeOptions(false))
        c.options.push_back(option);
    addRecordOptions(c);
    c.needsGui = exports;
    c.run = runReportAll;
    return c;
}

} // namespace app::cli
