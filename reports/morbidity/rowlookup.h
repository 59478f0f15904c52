#pragma once

#include "reports/morbidity/diagnosisgrouptable.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace reports::morbidity {

// Finds the rows of one diagnosis group table that a visit's diagnosis counts into, looking only
// at the terms of the visit's own category. Build it once per table; lookups do not allocate and
// may run from several threads at once.
class RowLookup {
public:
    // No category of the tables can put one visit into more rows than this.
    static constexpr int MaxRows = 8;

    // Row indices in ascending order, each at most once.
    class Rows {
    public:
        const int* begin() const { return m_rows.data(); }
        const int* end() const { return m_rows.data() + m_count; }
        int size() const { return m_count; }
        bool empty() const { return m_count == 0; }
        int operator[](int i) const { return m_rows[static_cast<std::size_t>(i)]; }

    private:
        friend class RowLookup;
        std::array<int, MaxRows> m_rows{};
        int m_count = 0;
    };

    // Keeps its own copy of what it needs from the table. Throws std::logic_error if a term's
    // category is not one capital letter and two digits, its subdivision is longer than two
    // characters, or one category could put a visit into more than MaxRows rows.
    explicit RowLookup(const DiagnosisGroupTable& table);

    // category: s_dija without trailing blanks; subdivision: s_dija2 without trailing blanks, empty
    // when missing. Comparisons are exact and case-sensitive: "a01", "A0", "A011" or "A18.0" match
    // nothing.
    Rows rows(std::string_view category, std::string_view subdivision) const noexcept;

    // True when some row holds the category, with whatever subdivision.
    bool hasCategory(std::string_view category) const noexcept;

private:
    struct Entry {
        std::int32_t row;
        std::uint32_t subdivision; // packed, see packSubdivision(); AnySubdivision for every subdivision
    };
    static constexpr std::uint32_t AnySubdivision = 0xFFFFFFFEu;
    static constexpr int Slots = 26 * 100;

    static int slotOf(std::string_view category) noexcept;
    static std::uint32_t packSubdivision(std::string_view subdivision) noexcept;

    // Entries of slot s are m_entries[m_first[s]] up to m_entries[m_first[s + 1]], in row order.
    std::array<std::uint16_t, Slots + 1> m_first{};
    std::vector<Entry> m_entries;
};

} // namespace reports::morbidity
