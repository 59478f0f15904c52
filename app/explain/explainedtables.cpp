#include "app/explain/explainedtables.h"

#include "app/audit/accounttext.h"
#include "app/main/dates.h"

#include <QLocale>

namespace app::explain {

namespace {

QVariant day(const std::optional<std::chrono::year_month_day>& d) {
    return d ? QVariant(toQDate(*d)) : QVariant();
}

QString latin(const std::string& text) {
    return QString::fromLatin1(text);
}

QString number(std::int64_t n) {
    return QLocale().toString(static_cast<qlonglong>(n));
}

} // namespace

VisitTable ExplainedTables::additions(const std::vector<reports::audit::Addition>& additions, bool morbidity) {
    VisitTable table;
    table.headers = {tr("Visit date"),        tr("Personal number"), tr("Patient"),
                     tr("Registered doctor"), tr("Settlement"),      tr("Birth date"),
                     tr("Diagnosis"),         tr("Subdivision"),     tr("Kind of service")};
    if (morbidity)
        table.headers << tr("Row of the form");
    table.rows.reserve(additions.size());
    for (const reports::audit::Addition& a : additions) {
        QVariantList row = {QVariant(toQDate(a.visitDay)),
                            latin(a.personalNumber),
                            audit::storedText(a.name),
                            latin(a.registeredDoctor),
                            a.settlement ? QVariant(*a.settlement) : QVariant(),
                            day(a.birthDay),
                            latin(a.category),
                            latin(a.subdivision),
                            latin(a.kind)};
        if (morbidity)
            row << a.row;
        table.rows.push_back(std::move(row));
    }
    return table;
}

VisitTable ExplainedTables::check(const reports::audit::PeriodCheck& check) {
    VisitTable table;
    table.headers = {tr("Problem"),           tr("First visit"), tr("Personal number"), tr("Patient"),
                     tr("Registered doctor"), tr("Diagnosis"),   tr("Visits")};
    table.rows.reserve(check.lines.size());
    for (const reports::audit::CheckLine& line : check.lines) {
        table.rows.push_back({audit::AccountText::problem(line), QVariant(toQDate(line.visitDay)),
                              latin(line.personalNumber), audit::storedText(line.name), latin(line.registeredDoctor),
                              (latin(line.category) + u' ' + latin(line.subdivision)).trimmed(),
                              static_cast<qlonglong>(line.visits)});
    }
    return table;
}

AccountView ExplainedTables::account(const reports::audit::RunAccount& a) {
    AccountView view;
    view.heading = tr("What became of the visits read");
    view.figures.emplace_back(tr("Visits read"), number(a.visitsRead));
    view.figures.emplace_back(tr("Visits counted"), number(a.visitsCounted));
    if (a.morbidity)
        view.figures.emplace_back(tr("Not counted: diagnosis in no row"), number(a.notCounted.noDiagnosisGroup));
    view.figures.emplace_back(tr("Not counted: in no age band"), number(a.notCounted.noAgeBand));
    if (a.morbidity) {
        for (const auto& [rows, visits] : a.rowsPerVisit)
            view.figures.emplace_back(tr("Counted in %1 row(s)").arg(rows), number(visits));
        view.figures.emplace_back(tr("Grand total (males and females)"), number(a.additions()));
    }
    view.figures.emplace_back(tr("Without a birth date"), number(a.warnings.missingBirthDate));
    view.figures.emplace_back(tr("Without a settlement code"), number(a.warnings.noSettlementCode));
    view.figures.emplace_back(tr("Personal number not valid"), number(a.warnings.personalNumberInvalid));
    view.figures.emplace_back(tr("Birth date differs from the personal number"), number(a.warnings.birthDateMismatch));
    view.figures.emplace_back(tr("Visits of no insured person"), number(a.visitsWithoutInsuredPerson));
    view.explanations = audit::AccountText::sentences(a);
    return view;
}

} // namespace app::explain
