#pragma once

#include "reports/morbidity/diagnosisgrouptable.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace reports::morbidity {

// A diagnosis group table read from its text form, owning what the table's spans point to.
//
// The text has one statement a line; blank lines and lines starting with '#' are skipped:
//
//   clearing <n>
//   total "<label>" "<code label>"
//   row <index> "<printed number>" | <cell> | <cell> | <terms>
//   chapter "<tag>" rows <first>-<last> caption "<text>" numeral "<text>" span "<text>"
//
// The two cells of a row are its label and its code label:
//
//   cell  := band [ "//" band ]      the band after "//" stands below the row's own cell
//   band  := piece { "+" piece }      pieces side by side, left to right
//   piece := [ mac | arial | times ] "<line>" { "/" "<line>" }
//
// A piece without a face is in MAC C Swiss in the label and in Times New Roman in the code label.
// Texts are taken byte for byte between the quotes, which they cannot contain.
//
//   terms := term { "," term }
//   term  := <code> [ "-" <code> ] [ "(" "<subdivision>" { "," "<subdivision>" } ")" ]
//
// A code is a capital letter and two digits; A07-A08 stands for every code of the letter from the
// first to the last. Without a parenthesis a term takes any subdivision; with one, only the quoted
// subdivisions ("" is a missing subdivision).
//
// Rows are numbered from 1 without gaps. A chapter statement follows the last row of its chapter
// and names exactly the rows since the previous chapter; the chapters must end with the last row.
class ParsedGroupTable {
public:
    // The text must outlive the object. Throws std::logic_error naming the line when the text
    // is malformed or breaks one of the rules above.
    explicit ParsedGroupTable(std::string_view text);

    ParsedGroupTable(const ParsedGroupTable&) = delete;
    ParsedGroupTable& operator=(const ParsedGroupTable&) = delete;

    const DiagnosisGroupTable& table() const { return m_table; }

private:
    std::deque<std::string> m_joinedLines; // pieces of several lines, joined with '\n'
    std::vector<TextPiece> m_pieces;
    std::vector<DiagnosisTerm> m_terms;
    std::vector<GroupRow> m_rows;
    std::vector<ChapterRange> m_chapters;
    DiagnosisGroupTable m_table;
};

} // namespace reports::morbidity
