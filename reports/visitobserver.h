#pragma once

#include "data/visitrow.h"
#include "data/visitstream.h"
#include "demographics/visitcounters.h"

#include <cstddef>
#include <span>

namespace reports {

// One row of a morbidity form that a visit's diagnosis is in, and where the visit counted there:
// the age band from 1 (the youngest) and the sex, or band 0 when the patient is in no band of the
// form and the visit added nothing.
struct RowCount {
    int row = 0;
    int band = 0;
    bool female = false;
};

// Hears what a run did with every visit it read. A run given no observer counts on a path of its
// own, so the counting loop pays nothing for the observers. Calls come on the run's thread.
class VisitObserver {
public:
    virtual ~VisitObserver() = default;

    // The fields the observer reads besides those the run reads.
    virtual data::VisitField fields() const { return {}; }

    // The order in which the observer hears of the visits.
    virtual data::VisitOrder order() const { return data::VisitOrder::Any; }

    // True: the run reads every visit of its period and filters, also those of patients that no
    // age band of its forms takes (which it leaves out otherwise).
    virtual bool everyVisit() const { return false; }

    // True, with everyVisit: a run that reads the period's visits whatever the person (the visits
    // forms, all six forms together) reads in the same pass the visits whose personal number belongs
    // to no insured person, and gives each to visitWithoutInsuredPerson instead of counting it. No
    // form counts such a visit, and the observer hears of it through no other call.
    virtual bool visitsWithoutInsuredPerson() const { return false; }
    virtual void visitWithoutInsuredPerson(const data::VisitRow& /*row*/) {}

    // form: the form's position in the run's list of forms.

    // A visit of a morbidity run: every row its diagnosis is in (none when it is in no row).
    virtual void morbidityVisit(std::size_t /*form*/, const data::VisitRow& /*row*/,
                                std::span<const RowCount> /*rows*/) {}

    // A visit of a visits run, urban (grad) or rural as read, and what it added to the form's
    // counters, each 0 or 1 (the remaining category, ostanati, worked out as the form does).
    virtual void visitsVisit(std::size_t /*form*/, const data::VisitRow& /*row*/, bool /*grad*/,
                             const demographics::VisitCounters& /*added*/) {}
};

// Two observers hearing one run; without a second, the first alone. The run reads what either asks
// for; the visits of no insured person reach each observer that asks for them.
class TeeObserver : public VisitObserver {
public:
    TeeObserver(VisitObserver& first, VisitObserver* second) : m_first(first), m_second(second) {}

    data::VisitField fields() const override {
        return m_second ? m_first.fields() | m_second->fields() : m_first.fields();
    }
    bool everyVisit() const override { return m_first.everyVisit() || (m_second && m_second->everyVisit()); }
    bool visitsWithoutInsuredPerson() const override {
        return m_first.visitsWithoutInsuredPerson() || (m_second && m_second->visitsWithoutInsuredPerson());
    }
    void visitWithoutInsuredPerson(const data::VisitRow& row) override {
        if (m_first.visitsWithoutInsuredPerson())
            m_first.visitWithoutInsuredPerson(row);
        if (m_second && m_second->visitsWithoutInsuredPerson())
            m_second->visitWithoutInsuredPerson(row);
    }
    void morbidityVisit(std::size_t form, const data::VisitRow& row, std::span<const RowCount> rows) override {
        m_first.morbidityVisit(form, row, rows);
        if (m_second)
            m_second->morbidityVisit(form, row, rows);
    }
    void visitsVisit(std::size_t form, const data::VisitRow& row, bool grad,
                     const demographics::VisitCounters& added) override {
        m_first.visitsVisit(form, row, grad, added);
        if (m_second)
            m_second->visitsVisit(form, row, grad, added);
    }

private:
    VisitObserver& m_first;
    VisitObserver* m_second;
};

} // namespace reports
