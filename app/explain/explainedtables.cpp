/*
 * Turns the account of a run into what the account panel shows. The figures are added in the order
 * they are to be read: visits read and counted, visits left out, then the warnings. The sentences
 * that explain the totals come ready from the audit code.
 */
#include "app/explain/explainedtables.h"

#include "app/audit/accounttext.h"
#include "app/audit/visitlists.h"
#include "app/shared/dates.h"


namespace app::explain {

namespace {

QString number(std::int64_t n) {
    return countText(n);
}

} // namespace

VisitTable ExplainedTables::additions(const std::vector<reports::audit::Addition>& additions, bool morbidity) {
    return audit::VisitLists::additionsTable(additions, morbidity);
}

VisitTable ExplainedTables::check(const reports::audit::PeriodCheck& check) {
    return audit::VisitLists::checkTable(check);
}

AccountView ExplainedTables::account(const reports::audit::RunAccount& a) {
    AccountView view;
    view.heading = tr("What became of the visits read");
    view.figures.emplace_back(tr("Visits read"), number(a.visitsRead));
    view.figures.emplace_back(tr("Visits counted"), number(a.visitsCounted));
    // Rows by diagnosis exist in morbidity accounts alone, so other accounts skip this figure.
    if (a.morbidity)
        view.figures.emplace_back(tr("Not counted: diagnosis in no row"), number(a.notCounted.noDiagnosisGroup));
    view.figures.emplace_back(tr("Not counted: in no age band"), number(a.notCounted.noAgeBand));
    if (a.morbidity) {
        // One figure for each entry, in the container's order: an entry of 2 rows and 5 visits
        // reads "Counted in 2 row(s)" with 5.
        for (const auto& [rows, visits] : a.rowsPerVisit)
            view.figures.emplace_back(tr("Counted in %1 row(s)").arg(rows), number(visits));
        view.figures.emplace_back(tr("Grand total (males and females)"), number(a.additions()));
    }
    // From here on the figures are given for both sorts of account, even when they are zero.
    view.figures.emplace_back(tr("Without a birth date"), number(a.warnings.missingBirthDate));
    view.figures.emplace_back(tr("Without a settlement code"), number(a.warnings.noSettlementCode));
    view.figures.emplace_back(tr("Personal number not valid"), number(a.warnings.personalNumberInvalid));
    view.figures.emplace_back(tr("Birth date differs from the personal number"), number(a.warnings.birthDateMismatch));
    view.figures.emplace_back(tr("Visits of no insured person"), number(a.visitsWithoutInsuredPerson));
    view.explanations = audit::AccountText::sentences(a);
    return view;
}

} // namespace app::explain
