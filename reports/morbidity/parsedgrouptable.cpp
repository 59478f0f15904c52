/*
 * Reads the text form of a diagnosis group table line by line into rows, chapters and totals. The
 * constructor makes one Lexer per statement line, and readCell and readTerms append what they find
 * to vectors shared by all rows. While those vectors grow, a row is remembered only by positions
 * and counts; the spans are set after the last line, when nothing can move the elements any more.
 * Texts stay views into the caller's text, except joined lines, which a deque owns, and category
 * codes, which point into a constant array. Malformed input ends in a std::logic_error with the
 * line number.
 */
#include "reports/morbidity/parsedgrouptable.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace reports::morbidity {

namespace {

// Every category code "A00" to "Z99", three characters each, so that the terms of a run can
// point at codes the text does not spell out.
constexpr int Letters = 26;
constexpr int Numbers = 100;
// Filled at compile time. A code starts at (letter * 100 + number) * 3, so "C07" is at (2 * 100 +
// 7) * 3 = 621.
constexpr auto AllCodes = [] {
    std::array<char, Letters * Numbers * 3> codes{};
    for (int letter = 0; letter < Letters; ++letter) {
        for (int number = 0; number < Numbers; ++number) {
            const auto at = static_cast<std::size_t>((letter * Numbers + number) * 3);
            codes[at] = static_cast<char>('A' + letter);
            codes[at + 1] = static_cast<char>('0' + number / 10);
            codes[at + 2] = static_cast<char>('0' + number % 10);
        }
    }
    return codes;
}();

// Expects a letter from 'A' to 'Z' and a number from 0 to 99, which readCode has checked; nothing
// is checked here. The view points into AllCodes and so stays valid for the whole program.
std::string_view codeText(char letter, int number) {
    const auto at = static_cast<std::size_t>(((letter - 'A') * Numbers + number) * 3);
    return {AllCodes.data() + at, 3};
}

enum class TokenKind { Word, Quoted, Punct, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text; // a word, the bytes between the quotes, or the punctuation
};

// Splits one line into words (letters and digits), quoted texts and the punctuation | + / // , ( ) -.
class Lexer {
public:
    // Reads the first token at once, so peek() has an answer straight away. A line that begins
    // with an unexpected character therefore throws from the constructor.
    Lexer(std::string_view line, int lineNumber) : m_line(line), m_lineNumber(lineNumber) { advance(); }

    const Token& peek() const { return m_current; }

    // Returns the current token and reads the one after it. An unreadable character is thus
    // reported when the token before it is taken, not when its own turn comes.
    Token take() {
        Token token = m_current;
        advance();
        return token;
    }

    [[noreturn]] void fail(const std::string& message) const {
        throw std::logic_error("diagnosis group table, line " + std::to_string(m_lineNumber) + ": " + message);
    }

    // Consumes the token only on a match, so callers can use it to test for optional parts and
    // separators and go on with the same token when it returns false.
    bool takePunct(std::string_view punct) {
        if (m_current.kind == TokenKind::Punct && m_current.text == punct) {
            advance();
            return true;
        }
        return false;
    }

    void expectPunct(std::string_view punct) {
        if (!takePunct(punct))
            fail("expected '" + std::string(punct) + "' before '" + std::string(m_current.text) + "'");
    }

    void expectWord(std::string_view word) {
        if (m_current.kind != TokenKind::Word || m_current.text != word)
            fail("expected '" + std::string(word) + "'");
        advance();
    }

    // The view points into the line, not into the current token, so it stays valid after the lexer
    // has moved on.
    std::string_view expectQuoted() {
        if (m_current.kind != TokenKind::Quoted)
            fail("expected a quoted text");
        return take().text;
    }

    int expectNumber() {
        const Token token = take();
        int value = 0;
        const char* end = token.text.data() + token.text.size();
        // The whole word must be digits: for "12a" the conversion stops at 'a', ptr differs from
        // end and the word is refused. A number too large for int fails through ec. Negative
        // numbers cannot occur, since '-' is a token of its own.
        const auto [ptr, ec] = std::from_chars(token.text.data(), end, value);
        if (token.kind != TokenKind::Word || ec != std::errc{} || ptr != end)
            fail("expected a number, found '" + std::string(token.text) + "'");
        return value;
    }

    void expectEnd() {
        if (m_current.kind != TokenKind::End)
            fail("unexpected '" + std::string(m_current.text) + "'");
    }

private:
    static bool isWordChar(char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    }

    void advance() {
        // A carriage return counts as blank, so lines ending in "\r\n" read like those ending in
        // "\n".
        while (m_pos < m_line.size() && (m_line[m_pos] == ' ' || m_line[m_pos] == '\t' || m_line[m_pos] == '\r'))
            ++m_pos;
        if (m_pos == m_line.size()) {
            m_current = {TokenKind::End, {}};
            return;
        }
        const char c = m_line[m_pos];
        if (c == '"') {
            // There is no escape character: the text runs to the next quote, whatever bytes lie
            // between. For "" the closing quote directly follows the opening one and the text is
            // empty.
            const std::size_t close = m_line.find('"', m_pos + 1);
            if (close == std::string_view::npos)
                fail("unterminated quoted text");
            m_current = {TokenKind::Quoted, m_line.substr(m_pos + 1, close - m_pos - 1)};
            m_pos = close + 1;
        } else if (isWordChar(c)) {
            // Digits and letters form one word, while '-' ends it: A07-A08 gives the word A07, the
            // punctuation - and the word A08.
            const std::size_t start = m_pos;
            while (m_pos < m_line.size() && isWordChar(m_line[m_pos]))
                ++m_pos;
            m_current = {TokenKind::Word, m_line.substr(start, m_pos - start)};
        } else if (m_line.substr(m_pos, 2) == "//") {
            // Tested before the single characters; otherwise "//" would come out as two "/" tokens
            // and a band below could not be told from a joined line.
            m_current = {TokenKind::Punct, m_line.substr(m_pos, 2)};
            m_pos += 2;
        } else if (std::string_view("|+/,()-").find(c) != std::string_view::npos) {
            m_current = {TokenKind::Punct, m_line.substr(m_pos, 1)};
            ++m_pos;
        } else {
            fail(std::string("unexpected character '") + c + "'");
        }
    }

    std::string_view m_line;
    int m_lineNumber;
    std::size_t m_pos = 0;
    Token m_current;
};

// A range of elements in one of the shared vectors, kept as numbers because pointers would dangle
// when the vector reallocates.
struct Extent {
    std::size_t first = 0;
    std::size_t count = 0;
};

// Appends the pieces of one cell to the shared vector; the caller learns their number from how far
// the vector has grown. The outer loop goes over the bands, the inner one over the pieces of a
// band.
void readCell(Lexer& lexer, Typeface defaultFace, std::vector<TextPiece>& pieces, std::deque<std::string>& joined) {
    bool below = false;
    do {
        do {
            // Starts from the cell's default for each piece, so a named face applies to that one
            // piece and not to those after it.
            Typeface face = defaultFace;
            if (lexer.peek().kind == TokenKind::Word) {
                const std::string_view name = lexer.take().text;
                if (name == "mac")
                    face = Typeface::MacCSwiss;
                else if (name == "arial")
                    face = Typeface::Arial;
                else if (name == "times")
                    face = Typeface::TimesNewRoman;
                else
                    lexer.fail("unknown typeface '" + std::string(name) + "'");
            }
            std::string_view text = lexer.expectQuoted();
            if (lexer.peek().kind == TokenKind::Punct && lexer.peek().text == "/") {
                std::string lines(text);
                while (lexer.takePunct("/")) {
                    lines += '\n';
                    lines += lexer.expectQuoted();
                }
                // A deque keeps its elements in place when it grows at the end, so views taken
                // earlier stay valid. In a vector, short strings would move together with their
                // characters.
                text = joined.emplace_back(std::move(lines));
            }
            pieces.push_back({text, face, below});
        } while (lexer.takePunct("+"));
        // A cell has at most two bands. A second "//" is left unread, and the caller then fails
        // because it expects "|".
        if (below)
            break;
        below = lexer.takePunct("//");
    } while (below);
}

void readCode(Lexer& lexer, char& letter, int& number) {
    const Token token = lexer.take();
    const std::string_view code = token.text;
    // The length is tested first, so that the three characters exist before they are read.
    if (token.kind != TokenKind::Word || code.size() != 3 || code[0] < 'A' || code[0] > 'Z' || code[1] < '0' ||
        code[1] > '9' || code[2] < '0' || code[2] > '9')
        // A string on the left: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + temporary string.
        lexer.fail(std::string("'").append(code) + "' is not a category code");
    letter = code[0];
    number = (code[1] - '0') * 10 + (code[2] - '0');
}

// Writes out each run and each parenthesis as single terms: A07-A08("0","1") becomes A07 with "0",
// A07 with "1", A08 with "0" and A08 with "1". rowFirst is where the current row's terms begin in
// the shared vector.
void readTerms(Lexer& lexer, std::vector<DiagnosisTerm>& terms, std::size_t rowFirst) {
    do {
        char letter = 0;
        int first = 0;
        readCode(lexer, letter, first);
        int last = first;
        if (lexer.takePunct("-")) {
            char lastLetter = 0;
            readCode(lexer, lastLetter, last);
            // Equal ends are refused too: A07-A07 must be written as A07.
            if (lastLetter != letter || last <= first)
                lexer.fail("a run must go upwards within one letter");
        }
        std::vector<DiagnosisTerm> conditions;
        if (lexer.takePunct("(")) {
            do {
                const std::string_view subdivision = lexer.expectQuoted();
                // RowLookup packs at most two characters of a subdivision and refuses longer ones
                // as well.
                if (subdivision.size() > 2)
                    lexer.fail("subdivision '" + std::string(subdivision) + "' is longer than two characters");
                conditions.push_back({{}, false, subdivision});
            } while (lexer.takePunct(","));
            lexer.expectPunct(")");
        } else {
            // Without a parenthesis there is still one condition, which takes any subdivision, so
            // that the loop below adds one term per code.
            conditions.push_back({{}, true, {}});
        }
        for (int number = first; number <= last; ++number) {
            for (DiagnosisTerm term : conditions) {
                term.category = codeText(letter, number);
                // Looks only at the current row, since the same code may stand in several rows.
                // Category and condition must both agree to count as a repeat: A00 beside A00("0")
                // passes, while A00("0","0") fails at the second term.
                for (std::size_t i = rowFirst; i < terms.size(); ++i) {
                    const DiagnosisTerm& other = terms[i];
                    if (other.category == term.category && other.anySubdivision == term.anySubdivision &&
                        other.subdivision == term.subdivision)
                        lexer.fail(std::string(term.category) + " is listed twice in the row");
                }
                terms.push_back(term);
            }
        }
    } while (lexer.takePunct(","));
}

} // namespace

ParsedGroupTable::ParsedGroupTable(std::string_view text) {
    struct RowExtents {
        Extent label, codeLabel, terms;
    };
    // Runs parallel to m_rows: extents[i] describes the row m_rows[i].
    std::vector<RowExtents> extents;
    bool haveClearing = false;
    bool haveTotal = false;
    int lineNumber = 0;

    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        // The last line may lack a newline; the rest of the text is then removed and the loop
        // ends.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++lineNumber;

        // Checked before a Lexer exists, because a comment may hold characters the lexer refuses.
        // The '#' must be the very first character of the line; after a blank it is an error.
        if (line.starts_with('#'))
            continue;
        Lexer lexer(line, lineNumber);
        if (lexer.peek().kind == TokenKind::End)
            continue;
        const Token keyword = lexer.take();
        if (keyword.kind != TokenKind::Word)
            lexer.fail("expected a statement");

        if (keyword.text == "clearing") {
            if (haveClearing)
                lexer.fail("a second clearing bound");
            m_table.clearingBound = lexer.expectNumber();
            haveClearing = true;
        } else if (keyword.text == "total") {
            if (haveTotal)
                lexer.fail("a second total row");
            m_table.totalLabel = lexer.expectQuoted();
            m_table.totalCodeLabel = lexer.expectQuoted();
            haveTotal = true;
        } else if (keyword.text == "row") {
            const int index = lexer.expectNumber();
            // The first row must be 1 and each next one higher by one, so row n is always at
            // position n - 1.
            if (index != static_cast<int>(m_rows.size()) + 1)
                lexer.fail("row " + std::to_string(index) + " out of order");
            GroupRow row;
            row.index = index;
            row.number = lexer.expectQuoted();
            RowExtents extent;
            lexer.expectPunct("|");
            extent.label.first = m_pieces.size();
            readCell(lexer, Typeface::MacCSwiss, m_pieces, m_joinedLines);
            extent.label.count = m_pieces.size() - extent.label.first;
            lexer.expectPunct("|");
            extent.codeLabel.first = m_pieces.size();
            readCell(lexer, Typeface::TimesNewRoman, m_pieces, m_joinedLines);
            extent.codeLabel.count = m_pieces.size() - extent.codeLabel.first;
            lexer.expectPunct("|");
            extent.terms.first = m_terms.size();
            readTerms(lexer, m_terms, extent.terms.first);
            extent.terms.count = m_terms.size() - extent.terms.first;
            m_rows.push_back(row);
            extents.push_back(extent);
        } else if (keyword.text == "chapter") {
            ChapterRange chapter;
            chapter.tag = lexer.expectQuoted();
            lexer.expectWord("rows");
            chapter.first = lexer.expectNumber();
            lexer.expectPunct("-");
            chapter.last = lexer.expectNumber();
            // If the previous chapter ended at row 5 and 9 rows have been read, this one must say
            // 6-9. A chapter with no new rows fails because its last row would lie before its
            // first.
            const int expectedFirst = m_chapters.empty() ? 1 : m_chapters.back().last + 1;
            if (chapter.first != expectedFirst || chapter.last != static_cast<int>(m_rows.size()) ||
                chapter.last < chapter.first)
                lexer.fail("the chapter must cover rows " + std::to_string(expectedFirst) + " to " +
                           std::to_string(m_rows.size()));
            lexer.expectWord("caption");
            chapter.caption = lexer.expectQuoted();
            lexer.expectWord("numeral");
            chapter.numeral = lexer.expectQuoted();
            lexer.expectWord("span");
            chapter.codeSpan = lexer.expectQuoted();
            m_chapters.push_back(chapter);
        } else {
            lexer.fail("unknown statement '" + std::string(keyword.text) + "'");
        }
        // Anything left after a complete statement is an error, whichever statement it was.
        lexer.expectEnd();
    }

    // For rules that only the whole text can break; the number reported is that of the last line
    // read.
    const auto fail = [&](const std::string& message) {
        throw std::logic_error("diagnosis group table, line " + std::to_string(lineNumber) + ": " + message);
    };
    if (m_rows.empty())
        fail("the table has no rows");
    if (m_chapters.empty() || m_chapters.back().last != static_cast<int>(m_rows.size()))
        fail("the rows after the last chapter belong to no chapter");
    // The bound may exceed the number of rows but not fall below it.
    if (!haveClearing || m_table.clearingBound < static_cast<int>(m_rows.size()))
        fail("the clearing bound is missing or below the last row");
    if (!haveTotal)
        fail("the total row is missing");

    // The vectors are complete: only now can the spans point into them.
    const std::span<const TextPiece> pieces(m_pieces);
    const std::span<const DiagnosisTerm> terms(m_terms);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i].label = pieces.subspan(extents[i].label.first, extents[i].label.count);
        m_rows[i].codeLabel = pieces.subspan(extents[i].codeLabel.first, extents[i].codeLabel.count);
        m_rows[i].terms = terms.subspan(extents[i].terms.first, extents[i].terms.count);
    }
    // These spans point into this object's own vectors, which must not change from here on. A
    // copied object's table would still point into the original, hence the deleted copy
    // operations.
    m_table.rows = m_rows;
    m_table.chapters = m_chapters;
}

} // namespace reports::morbidity
