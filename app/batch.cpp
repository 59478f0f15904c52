/*
 * Runs reports and the list of doctors from the command line, without a window. parse() turns the
 * arguments into Options and refuses combinations that make no sense before the database is
 * touched; report() or doctors() then opens the connection and does the work. Errors travel as
 * exceptions up to runBatch, which prints them and picks the exit status. Files go through one
 * Outputs object, which deletes what it wrote unless keep() is reached, so an error on the way
 * takes the finished files with it. The order of forms() is relied on when the six forms are made
 * together.
 */
#include "app/batch.h"

#include "app/main/connectionsetup.h"
#include "app/main/dates.h"
#include "app/main/serversettings.h"
#include "data/dberror.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"
#include "demographics/conversionerror.h"
#include "reportdoc/csvwriter.h"
#include "reportdoc/pdfwriter.h"
#include "reportdoc/rtfwriter.h"
#include "reportdoc/templates/templates.h"
#include "reports/morbidity/morbidityrun.h"
#include "reports/visits/visitsrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>

namespace app {

namespace {

using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

// Ends inside an open parenthesis on purpose: runBatch prints the default configuration path and
// the rest of the sentence after it, so the two have to be changed together.
const char* const Usage = R"(usage:
  izvestai report FORM --from YYYY-MM-DD --to YYYY-MM-DD [--all-doctors | --doctor CODE]
           [--settlement grad|selo|gradselo] [--config FILE]
           [--cells FILE] [--pdf FILE] [--rtf FILE] [--csv FILE]
  izvestai report all --from YYYY-MM-DD --to YYYY-MM-DD [--all-doctors | --doctor CODE]
           [--settlement grad|selo|gradselo] [--config FILE] --out DIR [--cells] [--pdf] [--rtf] [--csv]
  izvestai doctors [--config FILE]
  izvestai [--config FILE]            the desktop program

FORM is one of
  morbidity-general    diseases and conditions by age and sex, general medicine
  morbidity-school     the same, school children and youth
  morbidity-children   the same, children
  visits-general       visits to the surgery, general medicine
  visits-school        the same, school children and youth
  visits-children      the same, children

The period runs from --from to --to, both days included; ages are taken at the --to day.
Morbidity forms need --doctor CODE (the code of an active doctor, see 'izvestai doctors') or
--all-doctors; --settlement chooses urban (grad), rural (selo) or both (gradselo, the default).
Visits forms take no doctor or settlement: they always show urban and rural side by side.

--cells FILE writes a JSON object of every cell the run wrote and its text as stored.
--pdf, --rtf and --csv FILE export the filled form (CSV in UTF-8 with a byte-order mark).
'report all' writes the six forms of the period into DIR, named by form and period, reading the
period's visits once for the three morbidity forms and once for the three visits forms; the
doctor and settlement apply to the morbidity forms.

The database host is read from the configuration file (default )";

// A usage error: exit status 2.
struct UsageError {
    // Printed without the program's name and followed by a pointer to --help, whereas a
    // RuntimeError's message gets the name in front.
    std::string message;
};

// A runtime failure: exit status 1.
struct RuntimeError {
    std::string message;
};

// One form as the command line names it. In forms() exactly one of the two optionals is set;
// report() tests morbidity and otherwise dereferences visits without a test, so an entry with
// neither would break it.
struct FormChoice {
    std::string name;
    std::optional<MorbidityForm> morbidity;
    std::optional<VisitsForm> visits;
};

// The order matters: report() takes entries 0 to 2 from the morbidity results and 3 to 5 from the
// visits results, by position. The names matter too: parse() knows a visits form by its "visits-"
// prefix and templateOf() compares the whole name.
const std::vector<FormChoice>& forms() {
    static const std::vector<FormChoice> all = {
        {"morbidity-general", MorbidityForm::Deca, std::nullopt},
        {"morbidity-school", MorbidityForm::Mladina, std::nullopt},
        {"morbidity-children", MorbidityForm::PolDeca, std::nullopt},
        {"visits-general", std::nullopt, VisitsForm::PosetaOrdinacija},
        {"visits-school", std::nullopt, VisitsForm::PosetaMladina},
        {"visits-children", std::nullopt, VisitsForm::PosetaDeca},
    };
    return all;
}

struct Options {
    std::string command;
    std::string form;
    // Optional, so that parse() can tell a missing day from a given one. For a report both are set
    // once parse() has returned without help being asked for.
    std::optional<std::chrono::year_month_day> from;
    std::optional<std::chrono::year_month_day> to;
    bool allDoctors = false;
    std::optional<std::string> doctor;
    // Left unset when not given, not filled with GradSelo, because a visits form refuses the
    // option even when it names the default. report() puts the default in.
    std::optional<data::Settlement> settlement;
    std::filesystem::path config = defaultConfigPath();
    // For 'report all' the keys alone count: they say which kinds to write, the values stay empty
    // and report() makes the names.
    std::map<std::string, std::string> files; // cells, pdf, rtf, csv -> file
    std::string outDir;
    bool help = false;
};

// The length and the field count work together. "2024-3-15x" has ten characters, but the x fills
// tail and makes four fields, so it is refused; "2024-3-15" has three fields but nine characters.
// "2024-02-30" passes both and is stopped by ok().
std::chrono::year_month_day parseDate(const std::string& option, const std::string& text) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3)
        throw UsageError{option + " wants a date as YYYY-MM-DD, not '" + text + "'"};
    const std::chrono::year_month_day day{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    if (!day.ok())
        throw UsageError{option + ": no such day '" + text + "'"};
    return day;
}

// Reads the arguments in one pass and checks them against one another afterwards, so options may
// stand in any order. An option given twice keeps its last value. A --help after the command skips
// the later checks, but not an error met during the pass.
Options parse(int argc, char** argv) {
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        throw UsageError{"no command"};
    std::size_t i = 0;
    if (args[0] == "--help" || args[0] == "-h") {
        o.help = true;
        return o;
    }
    o.command = args[i++];
    if (o.command == "report") {
        if (i >= args.size() || args[i].rfind("--", 0) == 0)
            throw UsageError{"report: which form?"};
        o.form = args[i++];
    } else if (o.command != "doctors") {
        throw UsageError{"unknown command '" + o.command + "'"};
    }
    // Settled before the options are read, because it changes how they are read: --out is known
    // only with 'all', and --cells, --pdf, --rtf and --csv take no value then.
    const bool all = o.form == "all";
    // Moves i past the argument it returns, so the loop goes on with the next option.
    auto value = [&](const std::string& option) -> std::string {
        if (i >= args.size())
            throw UsageError{option + " needs a value"};
        return args[i++];
    };
    while (i < args.size()) {
        const std::string option = args[i++];
        if (option == "--help" || option == "-h") {
            o.help = true;
        } else if (option == "--config") {
            o.config = value(option);
        } else if (o.command == "doctors") {
            // Help and --config above serve both commands. The doctors command stops here, so the
            // branches below are reached for a report alone.
            throw UsageError{"doctors: unknown option " + option};
        } else if (option == "--from") {
            o.from = parseDate(option, value(option));
        } else if (option == "--to") {
            o.to = parseDate(option, value(option));
        } else if (option == "--all-doctors") {
            o.allDoctors = true;
        } else if (option == "--doctor") {
            o.doctor = value(option);
        } else if (option == "--settlement") {
            const std::string s = value(option);
            if (s == "grad")
                o.settlement = data::Settlement::Grad;
            else if (s == "selo")
                o.settlement = data::Settlement::Selo;
            else if (s == "gradselo")
                o.settlement = data::Settlement::GradSelo;
            else
                throw UsageError{"--settlement is grad, selo or gradselo, not '" + s + "'"};
        } else if (option == "--out" && all) {
            o.outDir = value(option);
        } else if (option == "--cells" || option == "--pdf" || option == "--rtf" || option == "--csv") {
            // The key is the option without its dashes: --pdf gives "pdf", the name that report()
            // and writeForm() look up.
            o.files[option.substr(2)] = all ? std::string() : value(option);
        } else {
            throw UsageError{"unknown option " + option};
        }
    }
    // The checks below concern a report; the list of doctors needs neither form nor period.
    if (o.help || o.command == "doctors")
        return o;
    if (!all && std::none_of(forms().begin(), forms().end(), [&](const FormChoice& f) { return f.name == o.form; }))
        throw UsageError{"unknown form '" + o.form + "'"};
    if (!o.from || !o.to)
        throw UsageError{"report: --from and --to are required"};
    if (o.allDoctors && o.doctor)
        throw UsageError{"--all-doctors and --doctor exclude each other"};
    // 'all' counts among the forms that need a doctor, since three of its six are morbidity forms.
    // The settlement may be left out there, but the choice between one doctor and all of them has
    // to be made outright.
    const bool visitsOnly = !all && o.form.rfind("visits-", 0) == 0;
    if (visitsOnly && (o.allDoctors || o.doctor || o.settlement))
        throw UsageError{o.form + " takes no doctor or settlement: urban and rural stand side by side"};
    if (!visitsOnly && !o.allDoctors && !o.doctor)
        throw UsageError{"Izberete lekar"};
    if (all && o.outDir.empty())
        throw UsageError{"report all: --out DIR is required"};
    // Catches an empty argument such as --pdf "" for a single form. With 'all' the values are
    // empty by design.
    for (const auto& [kind, file] : o.files) {
        if (!all && file.empty())
            throw UsageError{"--" + kind + " needs a file"};
    }
    return o;
}

// Sends the messages of the connection setup to stderr. A request to end the program is ignored,
// because connect() decides that itself: it tries once more and throws if that fails too.
class StderrNotifier : public SetupNotifier {
public:
    void showMessage(const std::string& text) override { std::cerr << "izvestai: " << text << "\n"; }
    void requestTermination() override {}
};

// Opens the connection as the main window does; a second attempt gives the layer's own error.
void connect(data::Connection& connection, const std::filesystem::path& config) {
    StderrNotifier notifier;
    if (setUpConnection(connection, config, notifier))
        return;
    // When this attempt succeeds the function returns normally and the run goes on; only a DbError
    // turns into a RuntimeError.
    try {
        connection.open(connection.params());
    } catch (const data::DbError& e) {
        throw RuntimeError{e.what()};
    }
}

// Asked before the progress lines of report(): with stderr sent to a file or a pipe they are left
// out, while errors are still printed.
bool terminal() { return isatty(STDERR_FILENO) != 0; }

// Texts are 8-bit as stored; JSON wants UTF-8, so bytes above 127 are read as Latin-1.
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The comma depends on the position, as JSON allows none after the last member. Without cells the
// result is an object with no members.
QByteArray cellsJson(const reports::CellTexts& cells) {
    std::string json = "{\n";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        json += "  " + jsonString(cells[i].name) + ": " + jsonString(cells[i].text);
        json += i + 1 < cells.size() ? ",\n" : "\n";
    }
    json += "}\n";
    return QByteArray::fromStdString(json);
}

// The last return has no test of its own: it serves visits-children, the one name left after
// parse() has refused unknown ones. A form added to forms() needs a line here, or it would be
// drawn on that template. With 'all' the single form's name is passed, not "all".
reportdoc::Document templateOf(const std::string& form) {
    if (form == "morbidity-general")
        return reportdoc::frxDeca();
    if (form == "morbidity-school")
        return reportdoc::frxMladina();
    if (form == "morbidity-children")
        return reportdoc::frxDeca1();
    if (form == "visits-general")
        return reportdoc::frxPosetaOrdinacija();
    if (form == "visits-school")
        return reportdoc::frxPosetaMladina();
    return reportdoc::frxPosetaDeca();
}

// The files of one invocation: each written to a temporary file and renamed when complete; if
// any fails, those already written are removed again, so a failure leaves no output behind.
class Outputs {
public:
    // Runs on an exception as well, while the stack unwinds; m_kept tells the two endings apart.
    ~Outputs() {
        if (!m_kept) {
            for (const QString& file : m_written)
                QFile::remove(file);
        }
    }
    // Hands the writer a temporary file that takes the real name at commit(). The name is noted
    // after that, so the destructor removes files this run has put in place and not one that it
    // failed to write.
    void write(const std::string& file, const std::function<reportdoc::WriteResult(QIODevice&)>& writer) {
        const QString name = QString::fromLocal8Bit(file);
        QSaveFile out(name);
        if (!out.open(QIODevice::WriteOnly))
            throw RuntimeError{file + ": " + out.errorString().toStdString()};
        const reportdoc::WriteResult result = writer(out);
        if (!result.ok) {
            // Makes sure the half-written temporary file does not take the real name; it is
            // discarded when out is destroyed by the throw.
            out.cancelWriting();
            throw RuntimeError{file + ": " + result.message.toStdString()};
        }
        if (!out.commit())
            throw RuntimeError{file + ": " + out.errorString().toStdString()};
        m_written.push_back(name);
    }
    // To be called after the last write, since from then on the destructor removes nothing.
    void keep() { m_kept = true; }

private:
    std::vector<QString> m_written;
    bool m_kept = false;
};

// Writes one form's files; files maps a kind to its path, and a kind that is not in the map is not
// written. The JSON is made from the cells alone, the other three from the filled template.
void writeForm(Outputs& outputs, const std::string& form, const reports::CellTexts& cells,
               const std::map<std::string, std::string>& files, const std::string& title) {
    if (auto it = files.find("cells"); it != files.end()) {
        const QByteArray json = cellsJson(cells);
        outputs.write(it->second, [&](QIODevice& out) {
            return out.write(json) == json.size() ? reportdoc::WriteResult{}
                                                  : reportdoc::WriteResult::failure(out.errorString());
        });
    }
    // With cells alone the work ends here, before a document is made: report() has then set up a
    // plain QCoreApplication, which cannot paint.
    if (files.count("pdf") == 0 && files.count("rtf") == 0 && files.count("csv") == 0)
        return;
    reportdoc::Document document = templateOf(form);
    for (const reports::CellText& cell : cells)
        document.setText(cell.name, cell.text);
    // The pages are laid out once and shared by the three exports, which therefore show the same
    // content.
    const std::vector<reportdoc::Page> pages = document.prepare();
    const reportdoc::ExportInfo info{QString::fromStdString(title), QDateTime::currentDateTime()};
    if (auto it = files.find("pdf"); it != files.end())
        outputs.write(it->second, [&](QIODevice& out) { return reportdoc::writePdf(pages, out, info); });
    if (auto it = files.find("rtf"); it != files.end())
        outputs.write(it->second, [&](QIODevice& out) { return reportdoc::writeRtf(pages, out, info); });
    if (auto it = files.find("csv"); it != files.end())
        outputs.write(it->second, [&](QIODevice& out) { return reportdoc::writeCsv(pages, out); });
}

// An empty result stands for all doctors; for a morbidity form parse() has by then made sure that
// --all-doctors was given. The code must match as written, so "12" does not find "012". A code
// that is not found is a usage error with status 2, although it shows up only after the database
// was asked.
std::optional<data::Doctor> chosenDoctor(const data::Connection& connection, data::QueryCatalogue& catalogue,
                                         const Options& o) {
    if (!o.doctor)
        return std::nullopt;
    for (const data::Doctor& d : data::loadDoctors(connection, catalogue.qLekar)) {
        if (d.lekar_s == *o.doctor)
            return d;
    }
    throw UsageError{"no active doctor has the code '" + *o.doctor + "' (see 'izvestai doctors')"};
}

std::string periodName(const Options& o) { return data::isoDate(*o.from) + "_" + data::isoDate(*o.to); }

int report(const Options& o) {
    // Painting and PDF need a GUI application; without a display it draws off screen.
    std::unique_ptr<QCoreApplication> qt;
    // qt is declared ahead of the connection and the outputs, so the application object is
    // destroyed after them. One that already exists is used as it is.
    if (!QCoreApplication::instance()) {
        if (!o.files.count("pdf") && !o.files.count("rtf") && !o.files.count("csv")) {
            // Static because Qt keeps referring to argc and argv for as long as the application
            // object lives.
            static int qtArgc = 1;
            static char qtName[] = "izvestai";
            static char* qtArgv[] = {qtName, nullptr};
            qt = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
        } else {
            // Has to be set before QGuiApplication is constructed, as the constructor loads the
            // platform plugin. A value already set in the environment is respected.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            static int qtArgc = 1;
            static char qtName[] = "izvestai";
            static char* qtArgv[] = {qtName, nullptr};
            qt = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
        }
    }

    data::Connection connection;
    connect(connection, o.config);
    data::QueryCatalogue catalogue;
    const data::Institution institution = data::loadInstitution(connection, catalogue.qPZU);
    const data::Period period{*o.from, *o.to};
    const reports::DateWriter writeDate = formDate;
    const std::chrono::year_month_day today = localToday();

    reports::morbidity::MorbidityRequest request;
    request.doctor = chosenDoctor(connection, catalogue, o);
    request.settlement = o.settlement.value_or(data::Settlement::GradSelo);
    request.period = period;

    // Taken after the connection is open and the doctor is found, so the time printed at the end
    // covers the counting and the writing of files.
    const auto start = std::chrono::steady_clock::now();
    if (terminal())
        std::cerr << "izvestai: counting the visits of " << data::isoDate(period.from) << " to "
                  << data::isoDate(period.to) << " ...\n";

    // Declared before the first form is run, so that an exception from here on removes the files
    // already finished.
    Outputs outputs;
    if (o.form == "all") {
        QDir().mkpath(QString::fromLocal8Bit(o.outDir));
        auto tallies = std::make_unique<std::array<demographics::TallyArrays, 3>>();
        const auto morbidity = reports::morbidity::runMorbidityForms(
            reports::morbidity::AllMorbidityForms, connection, catalogue, institution, *tallies, request, writeDate);
        std::array<demographics::VisitCounters, 3> counters;
        const auto visits = reports::visits::runVisitsForms(reports::visits::AllVisitsForms, connection, catalogue,
                                                            institution, counters, period, today, writeDate);
        // Joins forms to results by position: f = 0 to 2 take morbidity[0] to [2], f = 3 to 5 take
        // visits[0] to [2].
        for (std::size_t f = 0; f < forms().size(); ++f) {
            const FormChoice& form = forms()[f];
            const std::string base = o.outDir + "/" + form.name + "_" + periodName(o);
            std::map<std::string, std::string> files;
            // The kind doubles as the extension, except that "cells" becomes .json: form
            // visits-school with --csv gives visits-school_, the period and .csv in the output
            // directory.
            for (const auto& [kind, unused] : o.files)
                files[kind] = base + (kind == "cells" ? ".json" : "." + kind);
            writeForm(outputs, form.name, f < 3 ? morbidity[f] : visits[f - 3], files, form.name);
        }
    } else {
        // Dereferenced without a test for end(), because parse() has refused names that are not in
        // the table.
        const FormChoice& form =
            *std::find_if(forms().begin(), forms().end(), [&](const FormChoice& f) { return f.name == o.form; });
        reports::CellTexts cells;
        if (form.morbidity) {
            auto tallies = std::make_unique<demographics::TallyArrays>();
            cells = reports::morbidity::runMorbidity(*form.morbidity, connection, catalogue, institution, *tallies,
                                                     request, writeDate);
        } else {
            demographics::VisitCounters counters;
            cells = reports::visits::runVisits(*form.visits, connection, catalogue, institution, counters, period,
                                               today, writeDate);
        }
        writeForm(outputs, form.name, cells, o.files, form.name);
    }
    // Reached when every file is in place. Under 'report all' a failure in the sixth form
    // therefore also removes the files of the first five.
    outputs.keep();
    if (terminal()) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::cerr << "izvestai: done in " << ms.count() << " ms\n";
    }
    return 0;
}

// Prints a code and a name per line with a tab between. The doctors come from the same query that
// chosenDoctor searches, so a code printed here is one that --doctor accepts.
int doctors(const Options& o) {
    data::Connection connection;
    connect(connection, o.config);
    data::QueryCatalogue catalogue;
    for (const data::Doctor& d : data::loadDoctors(connection, catalogue.qLekar))
        std::cout << d.lekar_s << '\t' << d.ime << '\n';
    return 0;
}

} // namespace

// Looks at the first argument alone. No arguments, or --config in first place, mean the desktop
// program; --config after a command is left to parse().
bool isBatchCommand(int argc, char** argv) {
    if (argc < 2)
        return false;
    const std::string first = argv[1];
    return first == "report" || first == "doctors" || first == "--help" || first == "-h";
}

// By the time a handler prints its message the stack has unwound, so Outputs has already removed
// its files. A mistake on the command line gives 2; trouble with the database, the data or a file
// gives 1.
int runBatch(int argc, char** argv) {
    try {
        const Options o = parse(argc, argv);
        if (o.help) {
            std::cout << Usage << defaultConfigPath().string()
                      << ", section [server], key IP;\nanother file with --config). "
                         "Exit status: 0 done, 1 failed (database, data), 2 usage error.\n";
            return 0;
        }
        return o.command == "doctors" ? doctors(o) : report(o);
    } catch (const UsageError& e) {
        std::cerr << e.message << "\n" << "(izvestai --help describes the command line)\n";
        return 2;
    } catch (const RuntimeError& e) {
        std::cerr << "izvestai: " << e.message << "\n";
        return 1;
    } catch (const data::DbError& e) {
        std::cerr << "izvestai: " << e.what() << "\n";
        return 1;
    } catch (const demographics::ConversionError& e) {
        std::cerr << "izvestai: " << e.what() << "\n";
        return 1;
    }
}

} // namespace app
