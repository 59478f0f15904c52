#pragma once

#include <span>
#include <string_view>

namespace reports::morbidity {

// The typefaces in which the forms print row labels and code labels.
enum class Typeface { MacCSwiss, Arial, TimesNewRoman };

// The face name as the report documents spell it ("MAC C Swiss", "Arial", "Times New Roman").
std::string_view typefaceName(Typeface face);

// One text cell of a row's label or code label as the form's template holds it: 8-bit text in
// the MAC C encoding (the MAC C faces draw its Latin code points as Cyrillic letters), lines
// separated by '\n', blanks kept exactly, trailing ones included.
struct TextPiece {
    std::string_view text;
    Typeface face = Typeface::MacCSwiss;
    // false: the piece stands in the row's own line; true: in a cell set directly below the row's
    // own cell, inside the same column (a second line that the template keeps in cells of its own).
    bool below = false;
};

// A visit satisfies a term when its category (s_dija, without trailing blanks) equals `category`
// and either the term takes any subdivision or the visit's subdivision (s_dija2, without trailing
// blanks, empty when missing) equals `subdivision`. Both comparisons are exact and case-sensitive.
struct DiagnosisTerm {
    std::string_view category; // always three characters: one capital letter, two digits
    bool anySubdivision = true;
    std::string_view subdivision; // "0", "0+", ...; empty accepts a visit without subdivision
};

// One row of a morbidity form: a diagnosis group.
struct GroupRow {
    // Rows count from 1, without gaps, in the order the form prints them. The index, not the
    // printed number, names the row's tallies and count cells.
    int index = 0;
    // What the form prints in column 1: mostly the index, but "a", "b)" ... for the external
    // causes and shifted numbers after them.
    std::string_view number;
    // Column 2. Usually one piece; several pieces stand side by side from left to right, and
    // pieces marked `below` (always last) stand side by side under the row's own cell.
    std::span<const TextPiece> label;
    // Column 3, laid out like the label. Only a printed text: the terms decide what counts.
    std::span<const TextPiece> codeLabel;
    // The alternatives that count a visit into the row, at most once per visit. A run of codes
    // appears as one term per code.
    std::span<const DiagnosisTerm> terms;
};

// A consecutive range of rows that the form sums into one chapter subtotal row.
struct ChapterRange {
    int first = 0; // row indices, both included
    int last = 0;
    // Names the subtotal cells: "s" + tag + column number ("s14", "s0114").
    std::string_view tag;
    // The subtotal row's printed texts: caption and numeral side by side in column 2, the code
    // span in column 3.
    std::string_view caption;
    std::string_view numeral;
    std::string_view codeSpan;
};

// The diagnosis groups of one morbidity form. Constant data of the program.
struct DiagnosisGroupTable {
    std::span<const GroupRow> rows; // rows[i].index == i + 1
    // In row order; together they cover every row exactly once.
    std::span<const ChapterRange> chapters;
    // A run clears its tallies at the indices 1 to clearingBound (at least the number of rows).
    int clearingBound = 0;
    // The grand total row's printed label and code label.
    std::string_view totalLabel;
    std::string_view totalCodeLabel;

    // index counts from 1.
    const GroupRow& row(int index) const { return rows[static_cast<std::size_t>(index - 1)]; }
};

// The general-medicine form: 308 rows.
const DiagnosisGroupTable& generalMedicineTable();
// The school children and youth form: 318 rows.
const DiagnosisGroupTable& schoolTable();
// The children form: 244 rows.
const DiagnosisGroupTable& childrenTable();

} // namespace reports::morbidity
