// izvestai check ... and izvestai explain FORM CELL ...: the data check of a period and the
// visits behind one count cell, written as CSV.
#include "app/audit/accounttext.h"
#include "app/audit/auditfiles.h"
#include "app/cli/commands.h"
#include "app/cli/connect.h"
#include "reportdoc/outputset.h"
#include "app/cli/reportchoices.h"
#include "app/cli/terminal.h"
#include "reports/audit/celldrill.h"
#include "reports/audit/periodcheck.h"

#include <QFile>

#include <cstdio>

namespace app::cli {

using reportdoc::OutputSet;

namespace {

// Writes the CSV to the file of --csv (whole or not at all) or, without it, to standard output.
void writeCsv(const Invocation& invocation, const OutputSet::Writer& writer) {
    if (const std::optional<QString> file = invocation.value("csv")) {
        OutputSet outputs;
        if (const reportdoc::WriteResult added = outputs.add(*file, writer); !added.ok)
            throw RuntimeError{added.message};
        if (const reportdoc::WriteResult committed = outputs.commit(); !committed.ok)
            throw RuntimeError{committed.message};
        return;
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        throw RuntimeError{CommandLine::tr("The standard output cannot be written.")};
    if (const reportdoc::WriteResult written = writer(out); !written.ok)
        throw RuntimeError{written.message};
    if (!out.flush())
        throw RuntimeError{CommandLine::tr("The standard output cannot be written.")};
}

reportdoc::WriteResult written(bool ok, const QIODevice& device) {
    return ok ? reportdoc::WriteResult{} : reportdoc::WriteResult::failure(device.errorString());
}

int runCheck(const Invocation& invocation) {
    const ReportChoices choices = readChoices(invocation);
    if (choices.settlement)
        throw UsageError{CommandLine::tr("check takes no settlement: it checks every visit of the period")};
    data::Connection connection;
    openConnection(connection, invocation);
    data::QueryCatalogue catalogue;
    const std::optional<data::Doctor> doctor = chosenDoctor(connection, catalogue, choices);
    const reports::audit::PeriodCheck check = reports::audit::checkPeriod(
        connection, {choices.from, choices.to}, doctor ? std::optional(doctor->lekar_s) : std::nullopt);
    writeCsv(invocation, [&](QIODevice& out) { return written(audit::writeCheckCsv(out, check), out); });
    warnAboutUnreadableText(connection);

    printLine(stderr, check.formsCanBeMade()
                          ? CommandLine::tr("izvestai: %1 records to correct, with %2 visits of the period; the forms "
                                            "can be made.")
                                .arg(check.lines.size())
                                .arg(check.listedVisits())
                          : CommandLine::tr("izvestai: %1 records to correct, with %2 visits of the period; a morbidity "
                                            "form would stop on a personal number whose sex digits cannot be read.")
                                .arg(check.lines.size())
                                .arg(check.listedVisits()));
    return check.formsCanBeMade() ? 0 : 1;
}

int runExplain(const Invocation& invocation) {
    const FormChoice& form = formNamed(invocation.arguments().at(0));
    const QString cell = invocation.arguments().at(1);
    const ReportChoices choices = readChoices(invocation);
    checkChoicesFor(form, choices);
    reports::audit::Form which;
    if (form.morbidity)
        which = *form.morbidity;
    else
        which = *form.visits;
    const std::string cellName = cell.toStdString();
    if (!reports::audit::isCountCell(which, cellName))
        throw UsageError{CommandLine::tr("'%1' is not a count cell of %2 (the names are those of --cells).")
                             .arg(cell, QLatin1String(form.name))};

    data::Connection connection;
    openConnection(connection, invocation);
    data::QueryCatalogue catalogue;
    reports::morbidity::MorbidityRequest request;
    request.doctor = chosenDoctor(connection, catalogue, choices);
    request.settlement = choices.settlement.value_or(data::Settlement::GradSelo);
    request.period = {choices.from, choices.to};
    writeCsv(invocation, [&](QIODevice& out) {
        audit::AdditionsCsv csv(out, form.morbidity.has_value());
        reports::audit::explainCell(which, cellName, request, connection, catalogue,
                                    [&](const reports::audit::Addition& addition) { csv.add(addition); });
        return written(csv.finish(), out);
    });
    warnAboutUnreadableText(connection);
    return 0;
}

OptionSpec csvOption() {
    return {"csv", "FILE",
            QT_TRANSLATE_NOOP("app::cli::CommandLine", "write the lines as CSV into FILE (standard output without it)")};
}

} // namespace

CommandSpec checkCommand() {
    CommandSpec c;
    c.words = {QStringLiteral("check")};
    c.summary = QT_TRANSLATE_NOOP("app::cli::CommandLine",
                                  "lists the records of the period that would stop a form or that the account warns "
                                  "about; exit status 1 when a form would stop");
    c.options = choiceOptions();
    c.options.push_back(csvOption());
    c.run = runCheck;
    return c;
}

CommandSpec explainCommand() {
    CommandSpec c;
    c.words = {QStringLiteral("explain")};
    c.arguments = "FORM CELL";
    c.argumentCount = 2;
    c.summary = QT_TRANSLATE_NOOP("app::cli::CommandLine",
                                  "lists the visits behind one count cell of a form, one line per addition");
    c.options = choiceOptions();
    c.options.push_back(csvOption());
    c.run = runExplain;
    return c;
}

} // namespace app::cli
