/*
 * Finds the table rows that a diagnosis falls into. The constructor turns each term into a slot
 * number and a packed subdivision, sorts the terms by slot and row, and stores them in one array;
 * m_first holds where each slot's entries begin, and the next slot's beginning is their end.
 * rows() and hasCategory() therefore look only at the entries of one category. The constructor
 * also limits how many rows a category can give, and rows() relies on that when it fills its
 * result.
 */
#include "reports/morbidity/rowlookup.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace reports::morbidity {

// Maps "A00" to "Z99" onto 0 to 2599: "J45" gives 9 * 100 + 4 * 10 + 5 = 945. Other input, such as
// a small letter or a fourth character, gives -1.
int RowLookup::slotOf(std::string_view category) noexcept {
    if (category.size() != 3)
        return -1;
    const char letter = category[0];
    const char tens = category[1];
    const char units = category[2];
    if (letter < 'A' || letter > 'Z' || tens < '0' || tens > '9' || units < '0' || units > '9')
        return -1;
    return (letter - 'A') * 100 + (tens - '0') * 10 + (units - '0');
}

// The length and the bytes of a subdivision of at most two characters in one word, so that ""
// and "\0" and "0" and "0+" all differ. A longer subdivision gets a value that no term has.
std::uint32_t RowLookup::packSubdivision(std::string_view subdivision) noexcept {
    if (subdivision.size() > 2)
        return 0xFFFFFFFFu;
    std::uint32_t packed = static_cast<std::uint32_t>(subdivision.size());
    // The length is in the lowest byte and the characters above it: "0" gives 0x3001 and "0+"
    // gives 0x2B3002. The cast to unsigned char keeps bytes above 127 from spreading their sign
    // into the higher bits.
    for (std::size_t i = 0; i < subdivision.size(); ++i)
        packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(subdivision[i])) << (8 * (i + 1));
    return packed;
}

RowLookup::RowLookup(const DiagnosisGroupTable& table) {
    struct Placed {
        int slot;
        Entry entry;
    };
    std::vector<Placed> placed;
    for (const GroupRow& row : table.rows) {
        for (const DiagnosisTerm& term : row.terms) {
            const int slot = slotOf(term.category);
            if (slot < 0)
                throw std::logic_error("row " + std::to_string(row.index) + ": '" + std::string(term.category) +
                                       "' is not a category code");
            if (!term.anySubdivision && term.subdivision.size() > 2)
                throw std::logic_error("row " + std::to_string(row.index) + ": subdivision '" +
                                       std::string(term.subdivision) + "' is longer than two characters");
            placed.push_back(
                {slot, {row.index, term.anySubdivision ? AnySubdivision : packSubdivision(term.subdivision)}});
        }
    }
    // Positions in m_entries are stored in 16 bits, so a larger count would wrap around in
    // m_first.
    if (placed.size() > 0xFFFFu)
        throw std::logic_error("too many diagnosis terms for the row lookup");

    // Grouped by category; within a category in row order, so that a row's entries lie together.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.slot != b.slot ? a.slot < b.slot : a.entry.row < b.entry.row;
    });
    m_entries.reserve(placed.size());
    std::size_t next = 0;
    for (int slot = 0; slot < Slots; ++slot) {
        m_first[static_cast<std::size_t>(slot)] = static_cast<std::uint16_t>(next);
        const std::size_t first = next;
        while (next < placed.size() && placed[next].slot == slot)
            m_entries.push_back(placed[next++].entry);

        // The most rows one visit of this category can fall into: the rows that take any
        // subdivision plus the rows that take its subdivision.
        int bound = 0;
        // Tries the subdivision of each entry in turn. With row 3 taking any, row 5 taking "0" and
        // "1", and row 7 taking "1", a visit with "1" falls into rows 3, 5 and 7, so the bound is
        // 3.
        for (std::size_t i = first; i < next; ++i) {
            const std::uint32_t subdivision = m_entries[i].subdivision;
            int rows = 0;
            std::int32_t last = 0;
            for (std::size_t j = first; j < next; ++j) {
                const Entry& entry = m_entries[j];
                if ((entry.subdivision == AnySubdivision || entry.subdivision == subdivision) && entry.row != last) {
                    ++rows;
                    last = entry.row;
                }
            }
            bound = std::max(bound, rows);
        }
        // rows() appends without checking for space, so a table that could exceed the limit must
        // be refused here.
        if (bound > MaxRows)
            throw std::logic_error("a category falls into more than " + std::to_string(MaxRows) + " rows");
    }
    // Closes the last slot, so that reading the position after a slot also works for "Z99".
    m_first[Slots] = static_cast<std::uint16_t>(next);
}

// Gives the rows in ascending order, each once, and none for an unreadable category. A subdivision
// longer than two characters still finds the rows that take any.
RowLookup::Rows RowLookup::rows(std::string_view category, std::string_view subdivision) const noexcept {
    Rows found;
    const int slot = slotOf(category);
    if (slot < 0)
        return found;
    const std::uint32_t packed = packSubdivision(subdivision);
    const std::size_t end = m_first[static_cast<std::size_t>(slot) + 1];
    std::int32_t last = 0;
    for (std::size_t i = m_first[static_cast<std::size_t>(slot)]; i < end; ++i) {
        const Entry& entry = m_entries[i];
        // A row can match twice, by a term for any subdivision and by one for this subdivision.
        // Its entries lie together, so comparing with the last row found is enough to drop the
        // repeat.
        if ((entry.subdivision == AnySubdivision || entry.subdivision == packed) && entry.row != last) {
            found.m_rows[static_cast<std::size_t>(found.m_count++)] = entry.row;
            last = entry.row;
        }
    }
    return found;
}

bool RowLookup::hasCategory(std::string_view category) const noexcept {
    const int slot = slotOf(category);
    // A category that no term names has an empty range: its start equals the start of the next
    // slot.
    return slot >= 0 && m_first[static_cast<std::size_t>(slot)] != m_first[static_cast<std::size_t>(slot) + 1];
}

} // namespace reports::morbidity
