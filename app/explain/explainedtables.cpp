#include "app/explain/explainedtables.h"

#include "app/audit/accounttext.h"
#include "app/shared/dates.h"


namespace app::explain {

namespace {

QString number(std::int64_t n) {
    return countText(n);
}

} // namespace

AccountView ExplainedTables::account(const reports::audit::RunAccount& a) {
    AccountView view;
    view.heading = tr("What became of the visits read");
    // A morbidity form reads only the kinds of service it counts.
    view.figures.emplace_back(a.morbidity ? tr("Visits of kind of service 1 or 2 read") : tr("Visits read"),
                              number(a.visitsRead));
    view.figures.emplace_back(tr("Visits counted"), number(a.visitsCounted));
    if (a.morbidity)
        view.figures.emplace_back(tr("Not counted: diagnosis in no row"), number(a.notCounted.noDiagnosisGroup));
    view.figures.emplace_back(tr("Not counted: in no age band"), number(a.notCounted.noAgeBand));
    if (a.morbidity) {
        for (const auto& [rows, visits] : a.rowsPerVisit)
            view.figures.emplace_back(tr("Counted in %n row(s)", nullptr, rows), number(visits));
        view.figures.emplace_back(tr("Grand total (males and females)"), number(a.additions()));
    }
    view.figures.emplace_back(tr("Without a birth date"), number(a.warnings.missingBirthDate));
    view.figures.emplace_back(tr("Without a settlement code"), number(a.warnings.noSettlementCode));
    view.figures.emplace_back(tr("Personal number not valid"), number(a.warnings.personalNumberInvalid));
    view.figures.emplace_back(tr("Birth date differs from the personal number"), number(a.warnings.birthDateMismatch));
    // The whole practice's, whatever the doctor and settlement chosen.
    view.figures.emplace_back(a.morbidity ? tr("Examinations of kind 1 or 2 of no insured person (every doctor and "
                                               "settlement)")
                                          : tr("Examinations of no insured person (every doctor and settlement)"),
                              number(a.visitsWithoutInsuredPerson));
    view.explanations = audit::AccountText::sentences(a);
    return view;
}

} // namespace app::explain
