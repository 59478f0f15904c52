// The forms, period, doctor and settlement of the commands that count, as the command line
// names and checks them.
#include "app/cli/reportchoices.h"

#include "app/audit/accounttext.h"
#include "app/cli/connect.h"
#include "app/cli/terminal.h"
#include "app/shared/dates.h"
#include "data/lookups.h"
#include "reportdoc/templates/templates.h"

#include <QRegularExpression>

namespace app::cli {

using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

// In the order 'report all' runs them: morbidity first, then visits.
const std::array<FormChoice, 6>& forms() {
    // Built once, on the first call, and kept until the program ends, so references into it stay
    // valid; formNamed() hands them out. Each entry fills either morbidity or visits and leaves
    // the other empty, and other code decides by that which kind of form it has.
    static const std::array<FormChoice, 6> all = {{
        {"morbidity-general", MorbidityForm::Deca, std::nullopt, reportdoc::frxDeca},
        {"morbidity-school", MorbidityForm::Mladina, std::nullopt, reportdoc::frxMladina},
        {"morbidity-children", MorbidityForm::PolDeca, std::nullopt, reportdoc::frxDeca1},
        {"visits-general", std::nullopt, VisitsForm::PosetaOrdinacija, reportdoc::frxPosetaOrdinacija},
        {"visits-school", std::nullopt, VisitsForm::PosetaMladina, reportdoc::frxPosetaMladina},
        {"visits-children", std::nullopt, VisitsForm::PosetaDeca, reportdoc::frxPosetaDeca},
    }};
    return all;
}

const FormChoice& formNamed(const QString& name) {
    // The name must match exactly, including case. The message below spells the names out itself,
    // so a form added to the table has to be added there as well.
    for (const FormChoice& f : forms()) {
        if (name == QLatin1String(f.name))
            return f;
    }
    throw UsageError{CommandLine::tr("Unknown form '%1'. The forms are: %2.")
                         .arg(name, QStringLiteral("morbidity-general, morbidity-school, morbidity-children, "
                                                   "visits-general, visits-school, visits-children"))};
}

namespace {

using Day = std::chrono::year_month_day;

// A day as YYYY-MM-DD, in the years the calendar of the forms knows (from year 1).
Day parseDate(const char* option, const QString& text) {
    // Compiled once and reused. It insists on the full digit counts, so "2024-3-1" is refused, and
    // the number conversions below always get plain digits.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    const QString name = QStringLiteral("--") + QLatin1String(option);
    if (!match.hasMatch())
        throw UsageError{CommandLine::tr("%1 wants a date as YYYY-MM-DD, not '%2'").arg(name, text)};
    const int year = match.captured(1).toInt();
    const Day day{std::chrono::year(year), std::chrono::month(match.captured(2).toUInt()),
                                          std::chrono::day(match.captured(3).toUInt())};
    // Year 0 needs its own test: "0000-01-01" fits the pattern, and std::chrono counts it as a
    // valid day.
    if (year < 1)
        throw UsageError{CommandLine::tr("%1: the years begin with 0001, not '%2'").arg(name, text)};
    // Catches what the pattern lets through, such as month 13 or 2023-02-29; 2024-02-29 passes
    // because that is a leap year.
    if (!day.ok())
        throw UsageError{CommandLine::tr("%1: no such day '%2'").arg(name, text)};
    return day;
}

} // namespace

// Checks what can be judged from the command line alone. Whether the choices suit the form is left
// to checkChoicesFor(), and whether the doctor exists to chosenDoctor().
ReportChoices readChoices(const Invocation& invocation) {
    const std::optional<QString> from = invocation.value("from");
    const std::optional<QString> to = invocation.value("to");
    ReportChoices c;
    if (from)
        c.from = parseDate("from", *from);
    if (to)
        c.to = parseDate("to", *to);
    // Comes after the parsing, so a malformed date is reported before a missing one. Past this
    // point both days are set and can be compared.
    if (!from || !to)
        throw UsageError{CommandLine::tr("report: --from and --to are required")};
    // Equal days are allowed and give a period of one day.
    if (c.from > c.to)
        throw UsageError{audit::AccountText::reversedPeriod(*from, *to)};
    // A period that ends in the future is only warned about, on standard error, and the command
    // goes on with it.
    if (const Day today = localToday(); c.to > today)
        printLine(stderr, CommandLine::tr("izvestai: warning: %1")
                              .arg(audit::AccountText::periodEndsAfterToday(
                                  *to, QString::fromStdString(data::isoDate(today)))));
    c.allDoctors = invocation.isSet("all-doctors");
    if (const std::optional<QString> doctor = invocation.value("doctor"))
        c.doctor = doctor->toStdString();
    // Left unset when the option is absent, so that checkChoicesFor() can tell a choice from the
    // default. Even an explicit gradselo is therefore refused for a visits form, though it equals
    // the default.
    if (const std::optional<QString> s = invocation.value("settlement")) {
        if (*s == QLatin1String("grad"))
            c.settlement = data::Settlement::Grad;
        else if (*s == QLatin1String("selo"))
            c.settlement = data::Settlement::Selo;
        else if (*s == QLatin1String("gradselo"))
            c.settlement = data::Settlement::GradSelo;
        else
            throw UsageError{CommandLine::tr("--settlement is grad, selo or gradselo, not '%1'").arg(*s)};
    }
    if (c.allDoctors && c.doctor)
        throw UsageError{CommandLine::tr("--all-doctors and --doctor exclude each other")};
    return c;
}

// The form's own message when no doctor is chosen, as stored.
void requireDoctorChoice(const ReportChoices& c) {
    // Either choice is enough; readChoices() has already refused both together.
    if (!c.allDoctors && !c.doctor)
        throw UsageError{terminalText("Izberete lekar")};
}

void checkChoicesFor(const FormChoice& form, const ReportChoices& choices) {
    if (form.visits && (choices.allDoctors || choices.doctor || choices.settlement))
        throw UsageError{CommandLine::tr("%1 takes no doctor or settlement: urban and rural stand side by side")
                             .arg(QLatin1String(form.name))};
    if (form.morbidity)
        requireDoctorChoice(choices);
}

std::optional<data::Doctor> chosenDoctor(const data::Connection& connection, data::QueryCatalogue& catalogue,
                                         const ReportChoices& c) {
    // No doctor means no restriction, so the doctors are not loaded at all. For a morbidity form
    // the missing choice was caught earlier by requireDoctorChoice(), which leaves --all-doctors
    // as the way to get here.
    if (!c.doctor)
        return std::nullopt;
    // The code is compared exactly as typed, against the doctors the query returns. One that is
    // not among them is a usage error, though it shows only once the connection is open.
    for (const data::Doctor& d : data::loadDoctors(connection, catalogue.qLekar)) {
        if (d.lekar_s == *c.doctor)
            return d;
    }
    throw UsageError{CommandLine::tr("No active doctor has the code '%1' (see 'izvestai doctors').")
                         .arg(QString::fromStdString(*c.doctor))};
}

std::vector<OptionSpec> choiceOptions() {
    // The names must match those readChoices() asks for. The five before the timeout are also the
    // ones comparedRecord() refuses beside --record, so a new choice may belong in that list too.
    return {
        {"from", "YYYY-MM-DD", QT_TRANSLATE_NOOP("app::cli::CommandLine", "first day of the period")},
        {"to", "YYYY-MM-DD",
         QT_TRANSLATE_NOOP("app::cli::CommandLine", "last day of the period; ages are taken on it")},
        {"all-doctors", nullptr,
         QT_TRANSLATE_NOOP("app::cli::CommandLine", "morbidity forms: every doctor's patients")},
        {"doctor", "CODE", QT_TRANSLATE_NOOP("app::cli::CommandLine", "morbidity forms: one active doctor's patients")},
        {"settlement", "grad|selo|gradselo",
         QT_TRANSLATE_NOOP("app::cli::CommandLine", "morbidity forms: urban, rural or both (the default)")},
        timeoutOption(),
    };
}

} // namespace app::cli
