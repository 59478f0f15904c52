// izvestai check ... and izvestai explain FORM CELL ...: the data check of a period and the
// visits behind one count cell, written as CSV or as a workbook.
#include "app/audit/accounttext.h"
#include "app/audit/auditfiles.h"
#include "app/audit/visitlists.h"
#include "app/audit/visitlistxlsx.h"
#include "app/cli/commands.h"
#include "app/cli/connect.h"
#include "reportdoc/outputset.h"
#include "app/cli/reportchoices.h"
#include "app/cli/terminal.h"
#include "app/formtitles.h"
#include "reports/audit/celldrill.h"
#include "data/lookups.h"
#include "reports/audit/periodcheck.h"

#include <QFile>

#include <cstdio>
#include <string_view>

namespace app::cli {

using reportdoc::OutputSet;

namespace {

// Writes the CSV to the file of --csv and the workbook to the file of --xlsx (all of them whole or
// none at all); without either, the CSV to standard output.
void writeLists(const Invocation& invocation, const OutputSet::Writer& writer, const OutputSet::Writer& xlsx) {
    const std::optional<QString> csvFile = invocation.value("csv");
    const std::optional<QString> xlsxFile = invocation.value("xlsx");
    // Either option is enough to keep the lists off standard output: with --xlsx alone, no CSV is
    // written anywhere.
    if (csvFile || xlsxFile) {
        OutputSet outputs;
        // The pairs hold the addresses of the writers, so nothing is copied. An empty writer is
        // allowed as long as its option is absent, because the loop skips that pair before calling
        // it; runExplain relies on this when it passes {} for the workbook.
        for (const auto& [file, write] : {std::pair(csvFile, &writer), std::pair(xlsxFile, &xlsx)}) {
            if (!file)
                continue;
            if (const reportdoc::WriteResult added = outputs.add(*file, *write); !added.ok)
                throw RuntimeError{added.message};
        }
        // Commit comes only after both files were added. An error in the second one throws before
        // this point, so the first is not put in place on its own.
        if (const reportdoc::WriteResult committed = outputs.commit(); !committed.ok)
            throw RuntimeError{committed.message};
        return;
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        throw RuntimeError{CommandLine::tr("The standard output cannot be written.")};
    if (const reportdoc::WriteResult written = writer(out); !written.ok)
        throw RuntimeError{written.message};
    // QFile buffers what the writer gave it, so a full disk may show only here. Without this check
    // the error would be lost when the file object is destroyed.
    if (!out.flush())
        throw RuntimeError{CommandLine::tr("The standard output cannot be written.")};
}

// Turns the bool of a writer into a WriteResult. The device comes by reference and its error text
// is read in here, after the write in the caller's first argument has finished, so the message
// belongs to that write.
reportdoc::WriteResult written(bool ok, const QIODevice& device) {
    return ok ? reportdoc::WriteResult{} : reportdoc::WriteResult::failure(device.errorString());
}

// The doctor of --doctor among every doctor of the practice: one who has left may still have
// patients registered with him.
std::optional<data::Doctor> checkedDoctor(const data::Connection& connection, const ReportChoices& choices) {
    // No value means no restriction to one doctor, and runCheck hands it on to checkPeriod as
    // such.
    if (!choices.doctor)
        return std::nullopt;
    for (const data::Doctor& d : data::loadEveryDoctor(connection)) {
        if (d.lekar_s == *choices.doctor)
            return d;
    }
    // An unknown code counts as a usage error, so the command ends with status 2 and not with an
    // empty list that would look like a clean period.
    throw UsageError{CommandLine::tr("No doctor of the practice, active or not, has the code '%1'.")
                         .arg(QString::fromStdString(*choices.doctor))};
}

int runCheck(const Invocation& invocation) {
    const ReportChoices choices = readChoices(invocation);
    // Refused before the database is opened, so the mistake is reported even when the server
    // cannot be reached.
    if (choices.settlement)
        throw UsageError{CommandLine::tr("check takes no settlement: it checks every visit of the period")};
    data::Connection connection;
    openConnection(connection, invocation);
    const std::optional<data::Doctor> doctor = checkedDoctor(connection, choices);
    const reports::audit::PeriodCheck check = reports::audit::checkPeriod(
        connection, {choices.from, choices.to}, doctor ? std::optional(doctor->lekar_s) : std::nullopt);
    // The period is checked once, above, and both writers take their lines from that one result.
    // They capture it by reference, which holds because writeLists calls them before it returns.
    writeLists(
        invocation, [&](QIODevice& out) { return written(audit::writeCheckCsv(out, check), out); },
        [&](QIODevice& out) {
            const audit::CompactList list = audit::VisitLists::checkList(check);
            return audit::writeVisitXlsx(list, list.allRows(), out, audit::VisitLists::checkSheetName());
        });
    warnAboutUnreadableText(connection);

    const QString records = CommandLine::tr("%n record(s) to correct", nullptr, static_cast<int>(check.lines.size()));
    const QString visits =
        CommandLine::tr("%n visit(s) of the period", nullptr, static_cast<int>(check.listedVisits()));
    // The summary goes to standard error, since standard output may be carrying the CSV.
    printLine(stderr, check.formsCanBeMade()
                          ? CommandLine::tr("izvestai: %1, with %2; the forms can be made.").arg(records, visits)
                          : CommandLine::tr("izvestai: %1, with %2; a morbidity form would stop on a personal number "
                                            "whose sex digits cannot be read.")
                                .arg(records, visits));
    // Status 1 is a finding here, not a failed run: the lists have already been written. Records
    // to correct do not decide it by themselves; with 3 of them and formsCanBeMade() true, the
    // status is still 0.
    return check.formsCanBeMade() ? 0 : 1;
}

int runExplain(const Invocation& invocation) {
    const FormChoice& form = formNamed(invocation.arguments().at(0));
    const QString cell = invocation.arguments().at(1);
    const ReportChoices choices = readChoices(invocation);
    checkChoicesFor(form, choices);
    // The variant holds either kind of form. A FormChoice without a morbidity form must have its
    // visits form set, because the else branch dereferences it unchecked.
    reports::audit::Form which;
    if (form.morbidity)
        which = *form.morbidity;
    else
        which = *form.visits;
    const std::string cellName = cell.toStdString();
    // Checked before connecting, so a mistyped cell name costs no query and ends as a usage error.
    if (!reports::audit::isCountCell(which, cellName))
        throw UsageError{CommandLine::tr("'%1' is not a count cell of “%2” (the names are those of --cells).")
                             .arg(cell, std::visit([](auto f) { return formTitle(f); }, which))};

    data::Connection connection;
    openConnection(connection, invocation);
    data::QueryCatalogue catalogue;
    reports::morbidity::MorbidityRequest request;
    request.doctor = chosenDoctor(connection, catalogue, choices);
    // Without --settlement the visits of urban and rural patients are both asked for.
    request.settlement = choices.settlement.value_or(data::Settlement::GradSelo);
    request.period = {choices.from, choices.to};
    const bool morbidity = form.morbidity.has_value();
    if (!invocation.isSet("xlsx")) {
        // Only CSV: written as the visits are read, however many there are.
        writeLists(
            invocation,
            [&](QIODevice& out) {
                audit::AdditionsCsv csv(out, morbidity);
                reports::audit::explainCell(which, cellName, request, connection, catalogue,
                                            [&](const reports::audit::Addition& addition) { csv.add(addition); });
                // finish() has to run after the last addition, and its result decides whether the
                // output counts as written. When reading the visits throws instead, the exception
                // leaves writeLists before the commit.
                return written(csv.finish(), out);
            },
            {});
        warnAboutUnreadableText(connection);
        return 0;
    }
    // Both files from the lines held compactly: a cell of a year's visits fits in memory.
    audit::CompactList additions = audit::VisitLists::additionsList(morbidity);
    reports::audit::explainCell(which, cellName, request, connection, catalogue,
                                [&](const reports::audit::Addition& addition) {
                                    audit::VisitLists::addAddition(additions, addition, morbidity);
                                });
    // One set of rows serves both writers, so the CSV and the workbook show the same lines in the
    // same order.
    const std::vector<std::uint32_t> rows = additions.allRows();
    writeLists(
        invocation, [&](QIODevice& out) { return audit::writeVisitCsv(additions, rows, out); },
        [&](QIODevice& out) {
            return audit::writeVisitXlsx(additions, rows, out, audit::VisitLists::additionsSheetName());
        });
    warnAboutUnreadableText(connection);
    return 0;
}

OptionSpec csvOption() {
    // The help is only marked for translation, not translated: runCommandLine builds the command
    // table before it installs the translators. The name must stay the one writeLists asks for.
    return {"csv", "FILE",
            QT_TRANSLATE_NOOP("app::cli::CommandLine",
                              "write the lines as CSV into FILE (standard output without it or --xlsx)")};
}

// Besides naming a file, this option makes runExplain collect the additions in memory instead of
// writing them as they are read.
OptionSpec xlsxOption() {
    return {"xlsx", "FILE",
            QT_TRANSLATE_NOOP("app::cli::CommandLine",
                              "write the lines as a workbook (.xlsx) into FILE: personal numbers and codes as text, "
                              "days as dates")};
}

} // namespace

CommandSpec checkCommand() {
    CommandSpec c;
    c.words = {QStringLiteral("check")};
    c.summary = QT_TRANSLATE_NOOP("app::cli::CommandLine",
                                  "lists the records of the period that would stop a form or that the account warns "
                                  "about; exit status 1 when a form would stop");
    c.options = choiceOptions();
    // Only this command's copy of the options is changed. The help differs because checkedDoctor
    // also accepts doctors who have left. The string_view compares characters, where == on two
    // plain C strings would compare addresses.
    for (OptionSpec& option : c.options)
        if (std::string_view(option.name) == "doctor")
            option.help = QT_TRANSLATE_NOOP("app::cli::CommandLine",
                                            "one doctor's registered patients and examinations; a doctor who is no "
                                            "longer active too");
    c.options.push_back(csvOption());
    c.options.push_back(xlsxOption());
    c.run = runCheck;
    return c;
}

CommandSpec explainCommand() {
    CommandSpec c;
    c.words = {QStringLiteral("explain")};
    c.arguments = "FORM CELL";
    // runExplain reads arguments 0 and 1 without checking how many there are, so this count and
    // those reads must change together.
    c.argumentCount = 2;
    c.summary = QT_TRANSLATE_NOOP("app::cli::CommandLine",
                                  "lists the visits behind one count cell of a form, one line per addition");
    c.options = choiceOptions();
    c.options.push_back(csvOption());
    c.options.push_back(xlsxOption());
    c.run = runExplain;
    return c;
}

} // namespace app::cli
