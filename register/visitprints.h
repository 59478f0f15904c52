#pragma once

#include "reports/forms/filledform.h"
#include "reports/visitobserver.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace registry {

// One visit as a record keeps it: the examination's running number (none when the row has none)
// and a fingerprint of the fields the form reads from it. Two reads of an unchanged visit give the
// same print; a change to any field the form reads changes it (but for a chance of 1 in 2^32).
struct VisitPrint {
    std::optional<std::int32_t> redBr;
    std::uint32_t print = 0;
    auto operator<=>(const VisitPrint&) const = default;
};

// Whether the running numbers of a form's visits tell the visits apart.
enum class Keys {
    Unique,   // every visit has its own number
    Missing,  // some visit has none
    Repeated, // some number belongs to more than one visit
};

// The visits a form read, sorted by running number, then print.
struct FormVisits {
    Keys keys = Keys::Unique;
    std::vector<VisitPrint> prints;
    bool operator==(const FormVisits&) const = default;
};

// What a run did with one visit: the rows of a morbidity form it counted in, or what it added to a
// visits form's counters.
struct VisitOutcome {
    VisitPrint visit;
    std::vector<reports::RowCount> rows;
    demographics::VisitCounters added;
};

// Hears a run and keeps the print of every visit each of its forms reads. The run then reads every
// visit its filters give (as an accounted run does), so that a form's visits are the same whether it
// was made alone or with the other five. Forms are given in the run's order: the morbidity forms as
// the run counts them, then the visits forms.
class VisitPrints : public reports::VisitObserver {
public:
    VisitPrints(std::span<const reports::morbidity::MorbidityForm> morbidity,
                std::span<const reports::visits::VisitsForm> visits);

    // Also hears, for every visit of `form` that is not among `then` unchanged (new, or read with
    // other fields), what the run did with it. `then` must be sorted and outlive the run.
    void watch(const reports::forms::FormId& form, const FormVisits& then,
               std::function<void(const VisitOutcome&)> sink);

    data::VisitField fields() const override;
    bool everyVisit() const override { return true; }
    void morbidityVisit(std::size_t form, const data::VisitRow& row,
                        std::span<const reports::RowCount> rows) override;
    void visitsVisit(std::size_t form, const data::VisitRow& row, bool grad,
                     const demographics::VisitCounters& added) override;

    // The visits the form read, sorted; call after the run. The form must be one of the run's.
    FormVisits take(const reports::forms::FormId& form);

private:
    struct Kept {
        reports::forms::FormId form;
        std::vector<VisitPrint> prints;
        const FormVisits* then = nullptr;
        std::function<void(const VisitOutcome&)> sink;
    };
    bool unchanged(const Kept& kept, const VisitPrint& print) const;
    Kept& kept(const reports::forms::FormId& form);
    std::vector<Kept> m_morbidity;
    std::vector<Kept> m_visits;
};

// The print of a visit as a morbidity form reads it (personal number, diagnosis, birth day) and as
// a visits form reads it (personal number, kind of service, birth day, basis, member code, urban).
VisitPrint morbidityPrint(const data::VisitRow& row);
VisitPrint visitsPrint(const data::VisitRow& row, bool grad);

// The visits' running numbers compared: added (read now, not then), removed (then, not now) and
// changed (both times, with another print). With keys that are missing or repeated on either side,
// visits are matched by their prints alone: a changed visit then shows as one removed and one added.
struct VisitChanges {
    bool byPrints = false;
    std::vector<VisitPrint> added;
    std::vector<VisitPrint> removed;
    std::vector<VisitPrint> changed; // as read now
};
VisitChanges compareVisits(const FormVisits& then, const FormVisits& now);

// The visits as the register stores them (about 5 bytes a visit), and back. decode returns none
// for bytes that encode would not write.
std::vector<unsigned char> encodeVisits(const FormVisits& visits);
std::optional<FormVisits> decodeVisits(std::span<const unsigned char> bytes);

} // namespace registry
