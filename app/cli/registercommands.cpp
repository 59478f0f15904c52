// izvestai register list, izvestai register diff ID and izvestai compare FORM: what the register
// holds, what changed since a form was recorded, and a form beside an earlier period.
#include "app/audit/accounttext.h"
#include "app/audit/celladdress.h"
#include "app/cli/commands.h"
#include "app/cli/connect.h"
#include "app/cli/registerfile.h"
#include "app/cli/reportchoices.h"
#include "app/cli/terminal.h"
#include "app/shared/dates.h"
#include "app/records/recordtexts.h"
#include "data/lookups.h"
#include "data/querycatalogue.h"
#include "register/periodcompare.h"
#include "register/recorddiff.h"
#include "reportdoc/outputset.h"

#include <QJsonDocument>

namespace app::cli {

namespace {

// The register of the command, opened to read; a missing file reads as an empty register.
registry::FormRegister openToRead(const std::filesystem::path& file) {
    // The constructor runs inside the try, so a register that refuses to open leaves here as a
    // RuntimeError whose text names the file. Callers still need a catch of their own for what
    // they read from the opened register.
    try {
        return registry::FormRegister(file, registry::FormRegister::Access::Read);
    } catch (const registry::RegisterError& e) {
        throw RuntimeError{registerFailure(file, e)};
    }
}

// Serialises the whole document first, then hands the bytes to an output set in two steps, add()
// and commit(). Either step can fail, and both failures end the command as a RuntimeError with the
// set's own message.
void writeJson(const QString& file, const QJsonDocument& json) {
    const QByteArray bytes = json.toJson();
    reportdoc::OutputSet outputs;
    const reportdoc::WriteResult written = outputs.add(file, [&](QIODevice& out) {
        // A write that takes fewer bytes than asked, or returns -1, counts as a failure, so a full
        // disk is reported instead of leaving a cut-off JSON document.
        return out.write(bytes) == bytes.size() ? reportdoc::WriteResult{}
                                                : reportdoc::WriteResult::failure(out.errorString());
    });
    if (!written.ok)
        throw RuntimeError{written.message};
    // The commit has to follow a successful add(), and its result is checked separately because
    // putting the file in place can fail after the contents were written.
    const reportdoc::WriteResult committed = outputs.commit();
    if (!committed.ok)
        throw RuntimeError{committed.message};
}

QString fromUtf8(const std::string& text) {
    // The length is passed along, so a zero byte inside the text does not end it early. The cast
    // is there because qsizetype is signed while size() is not.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Reads all records first and then chooses one of three outputs: JSON, a note that there are none,
// or one line per record. No database connection is opened, and an empty register is a success
// with exit code 0.
int runRegisterList(const Invocation& invocation) {
    const std::filesystem::path file = registerPath(invocation);
    std::vector<registry::Record> records;
    try {
        // openToRead() already turns a failed opening into a RuntimeError; the catch below is for
        // a RegisterError thrown by list().
        records = openToRead(file).list();
    } catch (const registry::RegisterError& e) {
        throw RuntimeError{registerFailure(file, e)};
    }
    // This test comes before the one for an empty register, so with --json a script gets JSON on
    // standard output even when there are no records. The text is trimmed because toJson() ends it
    // with a newline.
    if (invocation.isSet("json")) {
        printLine(stdout, QString::fromUtf8(QJsonDocument(records::listJson(records)).toJson()).trimmed());
        return 0;
    }
    if (records.empty()) {
        // The note goes to standard error, which keeps standard output empty when there is nothing
        // to list.
        printLine(stderr, CommandLine::tr("izvestai: the register %1 holds no forms")
                              .arg(QString::fromStdU16String(file.u16string())));
        return 0;
    }
    for (const registry::Record& r : records) {
        // The id is right-aligned to five places, so 42 is padded with three spaces and the
        // columns line up; a longer id is printed in full.
        QString line = QStringLiteral("%1  %2  %3").arg(r.id, 5).arg(records::RecordTexts::madeAt(r.madeAt), records::RecordTexts::describe(r));
        const int files = static_cast<int>(r.exports.size());
        // %n is the number of all files listed with the record and %1 the number of those missing:
        // three files with one gone give 3 and 1. A record without files gets no addition to its
        // line.
        if (const int missing = records::missingExports(r); missing > 0)
            line += u' ' + CommandLine::tr("(%n file(s), missing from the disk: %1)", nullptr, files).arg(missing);
        else if (files > 0)
            line += u' ' + CommandLine::tr("(%n file(s))", nullptr, files);
        printLine(stdout, line);
    }
    return 0;
}

// The register is no output: a --json that names it is refused before anything is read or written.
void refuseRegisterAsOutput(const Invocation& invocation, const std::filesystem::path& file) {
    // The path compared is the one registerPath() settled on, so the user's default register is
    // protected too when --register was not given. Without --json there is nothing to compare.
    const std::optional<QString> json = invocation.value("json");
    if (json && reportdoc::OutputSet::identity(*json) ==
                    reportdoc::OutputSet::identity(QString::fromStdU16String(file.u16string())))
        throw UsageError{CommandLine::tr("%1 and %2 name the same file %3; each output needs a file of its own.")
                             .arg(QStringLiteral("--json"), QStringLiteral("--register"), *json)};
}

// The record of that id in the register. Throws RuntimeError for a register that cannot be read or
// holds no such record.
registry::Record recordOf(const std::filesystem::path& file, qint64 id) {
    // Stays empty when the register can be read but has no such id. That case is told apart from a
    // read failure after the try, with a message that points to the list command.
    std::optional<registry::Record> record;
    try {
        record = openToRead(file).record(id);
    } catch (const registry::RegisterError& e) {
        throw RuntimeError{registerFailure(file, e)};
    }
    if (!record)
        throw RuntimeError{QCoreApplication::translate("app::cli::CommandLine",
                                                       "the register %1 holds no record %2 (see 'izvestai register "
                                                       "list')")
                               .arg(QString::fromStdU16String(file.u16string()))
                               .arg(id)};
    // The record is moved out of the local optional; returning *record alone would copy it with
    // its cells and exports.
    return std::move(*record);
}

// Accepts a whole decimal number above zero. "12a" and a number too large for 64 bits fail the
// conversion, while "0" and "-3" convert and are refused by the second test.
qint64 recordId(const QString& text) {
    bool ok = false;
    const qlonglong id = text.toLongLong(&ok);
    if (!ok || id <= 0)
        throw UsageError{CommandLine::tr("register diff: the record is named by its number (see 'izvestai register "
                                         "list'), not '%1'")
                             .arg(text)};
    return id;
}

// Everything that can be refused without the database comes first: the id, the output file and the
// record itself. Only then is the connection opened and the form counted again, so a mistyped id
// costs no wait for a server.
int runRegisterDiff(const Invocation& invocation) {
    const qint64 id = recordId(invocation.arguments().first());
    const std::filesystem::path file = registerPath(invocation);
    refuseRegisterAsOutput(invocation, file);
    const std::optional<registry::Record> record = recordOf(file, id);
    data::Connection connection;
    openConnection(connection, invocation);
    data::QueryCatalogue catalogue;
    const data::Institution institution = data::loadInstitution(connection, catalogue.qPZU);
    const registry::RecordDiff diff = registry::diffRecord(*record, connection, catalogue, institution, localToday(),
                                                           formDate);
    // The file is written before anything is printed. If writing fails, the exception ends the
    // command with no result on standard output.
    if (const std::optional<QString> json = invocation.value("json"))
        writeJson(*json, QJsonDocument(records::diffJson(*record, diff)));
    printLine(stdout, records::RecordTexts::describe(*record));
    for (const QString& sentence : records::RecordTexts::diffSentences(*record, diff))
        printLine(stdout, sentence);
    // Called after the last read, when the connection has seen all the text this command asks for.
    warnAboutUnreadableText(connection);
    return 0;
}

// The record of compare --record ID, read before the database is asked; it must be of the form
// named, and it brings its own period and choices.
std::optional<registry::Record> comparedRecord(const Invocation& invocation, const FormChoice& form) {
    // Without --record the comparison counts both periods from the database. A --register given
    // alone would then have no effect, so it is refused rather than ignored.
    const std::optional<QString> recordText = invocation.value("record");
    if (!recordText) {
        if (invocation.isSet("register"))
            throw UsageError{CommandLine::tr("--register names the register that --record reads: add --record ID")};
        return std::nullopt;
    }
    // A recorded form fixes its period, doctor and settlement, so these options would contradict
    // it. --with and the timeout are not in this list because they still apply: one picks the
    // earlier period, the other concerns the connection.
    for (const char* choice : {"from", "to", "doctor", "all-doctors", "settlement"}) {
        if (invocation.isSet(choice))
            throw UsageError{CommandLine::tr("--%1: a recorded form is compared with its own period and choices")
                                 .arg(QLatin1String(choice))};
    }
    const qint64 id = recordId(*recordText);
    const std::filesystem::path file = registerPath(invocation);
    refuseRegisterAsOutput(invocation, file);
    const std::optional<registry::Record> record = recordOf(file, id);
    // The string_view makes this a comparison of the characters; form.name is a plain char
    // pointer.
    if (reports::forms::formName(record->filled.form) != std::string_view(form.name))
        throw UsageError{CommandLine::tr("record %1 is a form %2, not %3")
                             .arg(id)
                             .arg(QLatin1String(reports::forms::formName(record->filled.form)),
                                  QLatin1String(form.name))};
    return record;
}

// Compares either a recorded form or a freshly counted one with an earlier period. Both ways fill
// the same Comparison, so the JSON and the printed lines below need not know which it was.
// Arguments are checked before the connection is opened, except the doctor's code, which needs the
// database.
int runCompare(const Invocation& invocation) {
    const FormChoice& form = formNamed(invocation.arguments().first());
    const std::optional<registry::Record> record = comparedRecord(invocation, form);
    // With a record the choices stay empty and are not read again. checkChoicesFor() must be
    // skipped then, since it would refuse a morbidity form for having no doctor choice.
    const ReportChoices choices = record ? ReportChoices{} : readChoices(invocation);
    if (!record)
        checkChoicesFor(form, choices);
    const std::optional<QString> with = invocation.value("with");
    // --with has no default: leaving it out ends in the UsageError below, like an unknown word.
    // The initial value therefore stands only for "previous" spelled out.
    registry::EarlierPeriod which = registry::EarlierPeriod::Previous;
    if (with && *with == QLatin1String("last-year"))
        which = registry::EarlierPeriod::LastYear;
    else if (!with || *with != QLatin1String("previous"))
        throw UsageError{CommandLine::tr("compare: --with is previous or last-year, not '%1'").arg(with.value_or(QString()))};

    data::Connection connection;
    openConnection(connection, invocation);
    data::QueryCatalogue catalogue;
    const data::Institution institution = data::loadInstitution(connection, catalogue.qPZU);
    // Each entry of forms() sets exactly one of morbidity and visits, which is what makes the
    // second dereference valid. Both branches build a FormId because the conditional needs one
    // common type.
    const reports::forms::FormId id =
        form.morbidity ? reports::forms::FormId{*form.morbidity} : reports::forms::FormId{*form.visits};
    registry::Comparison comparison;
    if (record) {
        // As it was handed in: its recorded cells against the earlier period read today.
        comparison = registry::compareWithForm(record->filled,
                                               registry::earlierPeriod(record->filled.period, which), connection,
                                               institution, localToday(), formDate);
    } else {
        reports::morbidity::MorbidityRequest request;
        // For a visits form checkChoicesFor() has left no doctor and no settlement, so the request
        // carries no doctor and covers urban and rural together.
        request.doctor = chosenDoctor(connection, catalogue, choices);
        request.settlement = choices.settlement.value_or(data::Settlement::GradSelo);
        request.period = {choices.from, choices.to};
        comparison = registry::comparePeriods(id, request, registry::earlierPeriod(request.period, which),
                                              connection, institution, localToday(), formDate);
    }
    if (const std::optional<QString> json = invocation.value("json"))
        writeJson(*json, QJsonDocument(records::compareJson(comparison)));

    printLine(stdout, CommandLine::tr("%1 – %2 against %3 – %4")
                          .arg(app::dayText(comparison.period.from), app::dayText(comparison.period.to),
                               app::dayText(comparison.other.from), app::dayText(comparison.other.to)));
    int differing = 0;
    // Cells are compared as text and equal ones skipped. The earlier value is printed on the left:
    // 12 then and 30 now reads "12 → 30". The JSON above is built from the whole comparison, not
    // only from these differing cells.
    for (const registry::ComparedCell& cell : comparison.cells) {
        if (cell.now == cell.then)
            continue;
        ++differing;
        // All three values go in with a single arg() call, so a percent sign followed by a digit
        // in a cell's text is not taken for a placeholder.
        QString line = QStringLiteral("%1: %2 → %3")
                           .arg(audit::CellAddress::of(id, QString::fromStdString(cell.cell)), fromUtf8(cell.then),
                                fromUtf8(cell.now));
        if (registry::markedChange(cell.then, cell.now))
            line += QStringLiteral("  ") + CommandLine::tr("(more than doubled or halved)");
        printLine(stdout, line);
    }
    if (differing == 0)
        printLine(stdout, CommandLine::tr("Every count of the form is the same in both periods."));
    warnAboutUnreadableText(connection);
    return 0;
}

} // namespace

// Shared by the commands that use the register, so that the option reads the same in each. The
// name must stay the one registerPath() looks up.
OptionSpec registerOption() {
    return {"register", "FILE",
            QT_TRANSLATE_NOOP("app::cli::CommandLine", "the register of forms made (default: the user's own)")};
}

std::filesystem::path registerPath(const Invocation& invocation) {
    // The name is passed as UTF-16 and the path converts it to the platform's own form, which
    // keeps letters outside ASCII. The default path is asked for only when the option is missing.
    if (const std::optional<QString> file = invocation.value("register"))
        return std::filesystem::path(file->toStdU16String());
    return records::defaultRegisterPath();
}

QString registerFailure(const std::filesystem::path& file, const registry::RegisterError& error) {
    // The parts are joined instead of filled into a template, so a percent sign in the file name
    // stays as it is.
    return QString::fromStdU16String(file.u16string()) + QStringLiteral(": ") +
           records::RecordTexts::problem(error);
}

CommandSpec registerListCommand() {
    CommandSpec c;
    c.words = {QStringLiteral("register"), QStringLiteral("list")};
    c.summary = QT_TRANSLATE_NOOP("app::cli::CommandLine", "lists the forms recorded as handed in, newest first");
    // Here --json is a switch without a value and the list goes to standard output; in register
    // diff and compare the same option takes a FILE. There is no timeout option, as this command
    // opens no connection.
    c.options = {registerOption(),
                 {"json", nullptr, QT_TRANSLATE_NOOP("app::cli::CommandLine", "write the list as JSON")}};
    c.run = runRegisterList;
    return c;
}

CommandSpec registerDiffCommand() {
    CommandSpec c;
    c.words = {QStringLiteral("register"), QStringLiteral("diff")};
    c.arguments = "ID";
    // runRegisterDiff() takes the first argument without checking that there is one, so it relies
    // on this count.
    c.argumentCount = 1;
    c.summary = QT_TRANSLATE_NOOP("app::cli::CommandLine",
                                  "counts a recorded form again on today's data: the cells and visits that changed");
    c.options = {registerOption(),
                 {"json", "FILE", QT_TRANSLATE_NOOP("app::cli::CommandLine", "write what changed as JSON")},
                 timeoutOption()};
    c.run = runRegisterDiff;
    return c;
}

CommandSpec compareCommand() {
    CommandSpec c;
    c.words = {QStringLiteral("compare")};
    c.arguments = "FORM";
    c.argumentCount = 1;
    c.summary = QT_TRANSLATE_NOOP("app::cli::CommandLine", "counts one form of the period and of an earlier one");
    // choiceOptions() already brings the timeout option, so it is not added again below. Each name
    // pushed here is looked up as a string in runCompare(), comparedRecord() or registerPath(),
    // and has to change in both places.
    c.options = choiceOptions();
    c.options.push_back({"with", "previous|last-year",
                         QT_TRANSLATE_NOOP("app::cli::CommandLine",
                                           "the period of the same shape right before, or the same days a year earlier")});
    c.options.push_back(
        {"json", "FILE", QT_TRANSLATE_NOOP("app::cli::CommandLine", "write every count cell of both periods as JSON")});
    c.options.push_back({"record", "ID",
                         QT_TRANSLATE_NOOP("app::cli::CommandLine",
                                           "compare the form recorded as ID, as it was handed in (its own period and "
                                           "choices)")});
    c.options.push_back(registerOption());
    c.run = runCompare;
    return c;
}

} // namespace app::cli
