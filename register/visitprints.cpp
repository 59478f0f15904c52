#include "register/visitprints.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

namespace registry {

namespace {

using reports::forms::FormId;

// FNV-1a over the fields, each closed by a byte no field holds, folded to 32 bits.
class Fingerprint {
public:
    Fingerprint& add(std::string_view text) {
        for (const char c : text)
            byte(static_cast<unsigned char>(c));
        byte(0xff);
        return *this;
    }
    Fingerprint& add(std::int64_t value) {
        for (int i = 0; i < 8; ++i)
            byte(static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i)));
        return *this;
    }
    std::uint32_t value() const { return static_cast<std::uint32_t>(m_hash ^ (m_hash >> 32)); }

private:
    void byte(unsigned char b) {
        m_hash ^= b;
        m_hash *= 0x100000001b3ULL;
    }
    std::uint64_t m_hash = 0xcbf29ce484222325ULL;
};

std::int64_t days(std::chrono::sys_days day) {
    return day.time_since_epoch().count();
}

Keys keysOf(const std::vector<VisitPrint>& sorted) {
    if (!sorted.empty() && !sorted.front().redBr)
        return Keys::Missing;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].redBr == sorted[i - 1].redBr)
            return Keys::Repeated;
    }
    return Keys::Unique;
}

bool contains(const std::vector<VisitPrint>& sorted, const VisitPrint& print) {
    return std::binary_search(sorted.begin(), sorted.end(), print);
}

// Unsigned LEB128.
void putVarint(std::vector<unsigned char>& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<unsigned char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<unsigned char>(value));
}

bool getVarint(std::span<const unsigned char>& in, std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (in.empty())
            return false;
        const unsigned char b = in.front();
        in = in.subspan(1);
        value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0)
            return true;
    }
    return false;
}

void putPrint(std::vector<unsigned char>& out, std::uint32_t print) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(print >> (8 * i)));
}

bool getPrint(std::span<const unsigned char>& in, std::uint32_t& print) {
    if (in.size() < 4)
        return false;
    print = 0;
    for (int i = 0; i < 4; ++i)
        print |= static_cast<std::uint32_t>(in[static_cast<std::size_t>(i)]) << (8 * i);
    in = in.subspan(4);
    return true;
}

constexpr unsigned char EncodingVersion = 1;

} // namespace

VisitPrint morbidityPrint(const data::VisitRow& row) {
    Fingerprint f;
    f.add(row.mb).add(row.s_dija).add(row.s_dija2).add(days(row.dat_r));
    return {row.red_br, f.value()};
}

VisitPrint visitsPrint(const data::VisitRow& row, bool grad) {
    Fingerprint f;
    f.add(row.mb).add(row.vidnausluga).add(days(row.dat_r)).add(row.osnov).add(row.clen).add(grad ? 1 : 0);
    return {row.red_br, f.value()};
}

VisitPrints::VisitPrints(std::span<const reports::morbidity::MorbidityForm> morbidity,
                         std::span<const reports::visits::VisitsForm> visits) {
    for (const auto f : morbidity)
        m_morbidity.push_back(Kept{f, {}, nullptr, {}});
    for (const auto f : visits)
        m_visits.push_back(Kept{f, {}, nullptr, {}});
}

VisitPrints::Kept& VisitPrints::kept(const FormId& form) {
    for (std::vector<Kept>* list : {&m_morbidity, &m_visits}) {
        for (Kept& k : *list) {
            if (k.form == form)
                return k;
        }
    }
    throw std::invalid_argument("the run makes no such form");
}

void VisitPrints::watch(const FormId& form, const FormVisits& then, std::function<void(const VisitOutcome&)> sink) {
    Kept& k = kept(form);
    k.then = &then;
    k.sink = std::move(sink);
}

data::VisitField VisitPrints::fields() const {
    data::VisitField read = data::VisitField::RedBr | data::VisitField::Mb;
    if (!m_morbidity.empty())
        read = read | data::MorbidityFields;
    if (!m_visits.empty())
        read = read | data::VisitCountFields | data::VisitField::MestoS;
    return read;
}

bool VisitPrints::unchanged(const Kept& kept, const VisitPrint& print) const {
    return contains(kept.then->prints, print);
}

void VisitPrints::morbidityVisit(std::size_t form, const data::VisitRow& row,
                                 std::span<const reports::RowCount> rows) {
    Kept& k = m_morbidity.at(form);
    const VisitPrint print = morbidityPrint(row);
    k.prints.push_back(print);
    if (k.sink && !unchanged(k, print))
        k.sink(VisitOutcome{print, {rows.begin(), rows.end()}, {}});
}

void VisitPrints::visitsVisit(std::size_t form, const data::VisitRow& row, bool grad,
                              const demographics::VisitCounters& added) {
    Kept& k = m_visits.at(form);
    const VisitPrint print = visitsPrint(row, grad);
    k.prints.push_back(print);
    if (k.sink && !unchanged(k, print))
        k.sink(VisitOutcome{print, {}, added});
}

FormVisits VisitPrints::take(const FormId& form) {
    Kept& k = kept(form);
    FormVisits visits;
    visits.prints = std::move(k.prints);
    k.prints.clear();
    std::sort(visits.prints.begin(), visits.prints.end());
    visits.keys = keysOf(visits.prints);
    return visits;
}

VisitChanges compareVisits(const FormVisits& then, const FormVisits& now) {
    VisitChanges changes;
    changes.byPrints = then.keys != Keys::Unique || now.keys != Keys::Unique;
    if (changes.byPrints) {
        // Multisets of (number, print): what is on one side more often than on the other.
        std::set_difference(now.prints.begin(), now.prints.end(), then.prints.begin(), then.prints.end(),
                            std::back_inserter(changes.added));
        std::set_difference(then.prints.begin(), then.prints.end(), now.prints.begin(), now.prints.end(),
                            std::back_inserter(changes.removed));
        return changes;
    }
    auto t = then.prints.begin();
    auto n = now.prints.begin();
    while (t != then.prints.end() || n != now.prints.end()) {
        if (n == now.prints.end() || (t != then.prints.end() && t->redBr < n->redBr)) {
            changes.removed.push_back(*t++);
        } else if (t == then.prints.end() || n->redBr < t->redBr) {
            changes.added.push_back(*n++);
        } else {
            if (t->print != n->print)
                changes.changed.push_back(*n);
            ++t;
            ++n;
        }
    }
    return changes;
}

// Layout: a version byte; the number of visits without a running number, then their prints; then
// for each numbered visit the step from the previous number (the first from zero, as a signed value
// folded into an unsigned one) and its print.
std::vector<unsigned char> encodeVisits(const FormVisits& visits) {
    std::vector<unsigned char> out;
    out.reserve(visits.prints.size() * 6 + 16);
    out.push_back(EncodingVersion);
    const auto numbered = std::find_if(visits.prints.begin(), visits.prints.end(),
                                       [](const VisitPrint& p) { return p.redBr.has_value(); });
    putVarint(out, static_cast<std::uint64_t>(numbered - visits.prints.begin()));
    for (auto p = visits.prints.begin(); p != numbered; ++p)
        putPrint(out, p->print);
    putVarint(out, static_cast<std::uint64_t>(visits.prints.end() - numbered));
    std::int64_t previous = 0;
    bool first = true;
    for (auto p = numbered; p != visits.prints.end(); ++p) {
        const std::int64_t step = static_cast<std::int64_t>(*p->redBr) - previous;
        if (first)
            putVarint(out, (static_cast<std::uint64_t>(step) << 1) ^ static_cast<std::uint64_t>(step >> 63));
        else
            putVarint(out, static_cast<std::uint64_t>(step));
        first = false;
        previous = *p->redBr;
        putPrint(out, p->print);
    }
    return out;
}

std::optional<FormVisits> decodeVisits(std::span<const unsigned char> in) {
    if (in.empty() || in.front() != EncodingVersion)
        return std::nullopt;
    in = in.subspan(1);
    FormVisits visits;
    std::uint64_t count = 0;
    if (!getVarint(in, count) || count > in.size() / 4)
        return std::nullopt;
    for (std::uint64_t i = 0; i < count; ++i) {
        VisitPrint p;
        if (!getPrint(in, p.print))
            return std::nullopt;
        visits.prints.push_back(p);
    }
    if (!getVarint(in, count) || count > in.size() / 5)
        return std::nullopt;
    std::int64_t previous = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t raw = 0;
        if (!getVarint(in, raw))
            return std::nullopt;
        const std::int64_t step =
            i == 0 ? static_cast<std::int64_t>(raw >> 1) ^ -static_cast<std::int64_t>(raw & 1) : static_cast<std::int64_t>(raw);
        const std::int64_t number = previous + step;
        if (number < INT32_MIN || number > INT32_MAX)
            return std::nullopt;
        previous = number;
        VisitPrint p;
        p.redBr = static_cast<std::int32_t>(number);
        if (!getPrint(in, p.print))
            return std::nullopt;
        visits.prints.push_back(p);
    }
    if (!in.empty() || !std::is_sorted(visits.prints.begin(), visits.prints.end()))
        return std::nullopt;
    visits.keys = keysOf(visits.prints);
    return visits;
}

} // namespace registry
