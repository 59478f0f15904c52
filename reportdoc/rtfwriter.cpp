#include "reportdoc/rtfwriter.h"

#include "reportdoc/asciicase.h"
#include "reportdoc/cellruns.h"
#include "reportdoc/ioutil.h"
#include "reportdoc/macctext.h"
#include "reportdoc/textfit.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <string>

namespace reportdoc {

namespace {

constexpr int TwipsPerUnit = 15; // 1440 per inch, 96 units per inch
// Inner left and right padding of the table's cells (\\trpaddl15, \\trpaddr15).
constexpr double CellPaddingUnits = 1;
constexpr double TwipsPerMm = 1440.0 / 25.4;
constexpr int PaperWidthTwips = 16838;
constexpr int PaperHeightTwips = 11906;
// Edges closer than this (in 1/96 inch) are one grid line: the forms place cells of one line
// with differences of a fraction of a unit.
constexpr double EdgeTolerance = 1.0;
// The section's bottom margin is this much smaller than the page's, so that the paragraphs
// of one point before and after a page's table still fit when the cells fill the printable
// area (the forms fill it to a fraction of a unit).
constexpr int BottomSlackTwips = 60;
// A paragraph of exactly one point, to close a table and to carry page and section breaks.
constexpr const char* ThinParagraph = "\\pard\\plain\\sb0\\sa0\\sl-20\\slmult0\\fs2";

int twips(double units) {
    return static_cast<int>(std::lround(units * TwipsPerUnit));
}
int mmTwips(double mm) {
    return static_cast<int>(std::lround(mm * TwipsPerMm));
}

void appendNumber(std::string& out, const char* word, long long n) {
    out += word;
    out += std::to_string(n);
}

// Text in RTF: ASCII as it is, with its control characters escaped; line breaks as \line;
// everything else as \uN? escapes.
void appendText(std::string& out, const QString& text) {
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\line ";
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c < 0x20) {
            // other control characters have no place in a cell
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            appendNumber(out, "\\u", static_cast<short>(c));
            out += '?';
        }
    }
}

// Sorted grid lines from a set of edges; edges within the tolerance of a line's first edge
// join that line.
std::vector<double> gridLines(std::vector<double> edges) {
    std::sort(edges.begin(), edges.end());
    std::vector<double> lines;
    for (double e : edges) {
        if (lines.empty() || e - lines.back() >= EdgeTolerance)
            lines.push_back(e);
    }
    return lines;
}

// Index of the grid line nearest to an edge.
int nearestLine(const std::vector<double>& lines, double edge) {
    auto it = std::lower_bound(lines.begin(), lines.end(), edge);
    if (it == lines.end())
        return static_cast<int>(lines.size()) - 1;
    if (it != lines.begin() && edge - *(it - 1) < *it - edge)
        --it;
    return static_cast<int>(it - lines.begin());
}

struct Span {
    int col0, col1, row0, row1; // grid lines; the cell covers [col0, col1) x [row0, row1)
};

// A page's grid has at most this many slots (a form has a few thousand): beyond it the table
// would need more memory than a document is worth.
constexpr std::size_t MaxGridSlots = std::size_t{1} << 24;

// Which cell covers each grid slot, or -1. The caller keeps rows x cols within MaxGridSlots.
class Occupancy {
public:
    Occupancy(std::size_t rows, std::size_t cols) : m_cols(cols), m_slots(rows * cols, -1) {}
    int& at(int row, int col) {
        return m_slots[static_cast<std::size_t>(row) * m_cols + static_cast<std::size_t>(col)];
    }
    bool isFree(const Span& s) {
        for (int r = s.row0; r < s.row1; ++r)
            for (int c = s.col0; c < s.col1; ++c)
                if (at(r, c) >= 0)
                    return false;
        return true;
    }

private:
    std::size_t m_cols;
    std::vector<int> m_slots;
};

// Cells of a form overlap by a unit or two here and there; such a cell gives up the grid
// columns or rows at its edge that another cell already holds. Returns false when nothing
// is left of it.
bool fitSpan(Span& s, Occupancy& occupied) {
    while (!occupied.isFree(s)) {
        auto columnBusy = [&](int c) {
            for (int r = s.row0; r < s.row1; ++r)
                if (occupied.at(r, c) >= 0)
                    return true;
            return false;
        };
        auto rowBusy = [&](int r) {
            for (int c = s.col0; c < s.col1; ++c)
                if (occupied.at(r, c) >= 0)
                    return true;
            return false;
        };
        if (s.col1 - s.col0 > 1 && columnBusy(s.col0))
            ++s.col0;
        else if (s.col1 - s.col0 > 1 && columnBusy(s.col1 - 1))
            --s.col1;
        else if (s.row1 - s.row0 > 1 && rowBusy(s.row0))
            ++s.row0;
        else if (s.row1 - s.row0 > 1 && rowBusy(s.row1 - 1))
            --s.row1;
        else
            return false;
    }
    return true;
}

// Font table: Arial (0) stands for the sans-serif faces, Times New Roman (1) for the serif ones.
int fontIndex(const Font& f) {
    return detail::isSerifFace(f.face) ? 1 : 0;
}

// The page's bottom margin in the word processor: the page's own, or less where its cells reach
// into it, with room for the thin paragraphs around the table.
int bottomMarginTwips(const Page& page) {
    double contentBottom = 0;
    for (const Cell& c : page.cells)
        contentBottom = std::max(contentBottom, c.top + c.height);
    const int below = PaperHeightTwips - mmTwips(page.marginTop) - twips(contentBottom);
    return std::max(0, std::min(mmTwips(page.marginBottom), below) - BottomSlackTwips);
}

void appendSectionSettings(std::string& out, const Page& page) {
    out += "\\sectd\\sbkpage\\lndscpsxn\\pgwsxn16838\\pghsxn11906";
    appendNumber(out, "\\marglsxn", mmTwips(page.marginLeft));
    appendNumber(out, "\\margrsxn", mmTwips(page.marginRight));
    appendNumber(out, "\\margtsxn", mmTwips(page.marginTop));
    appendNumber(out, "\\margbsxn", bottomMarginTwips(page));
    out += "\\headery0\\footery0\n";
}

// The texts of a page as the word processor gets them: one box per cell, or one for the pieces
// of a label that read as one text, as the page painter lays them out.
struct Boxes {
    std::vector<Cell> cells; // geometry, frame and alignment of each box
    std::vector<std::vector<TextRun>> runs;
};

Boxes boxesOf(const Page& page) {
    Boxes boxes;
    auto add = [&](const std::vector<std::size_t>& run) {
        Cell box = page.cells[run.front()];
        const Cell& last = page.cells[run.back()];
        box.width = last.left + last.width - box.left;
        box.frame.right = last.frame.right;
        std::vector<TextRun> texts;
        for (std::size_t i : run) {
            const Cell& c = page.cells[i];
            TextRun text{displayText(c, page), effectiveFont(c, page)};
            if (text.text.isEmpty())
                continue;
            if (!texts.empty() && blankBetween(texts.back().text.back().unicode(), text.text.front().unicode()))
                text.text.prepend(QLatin1Char(' '));
            texts.push_back(std::move(text));
        }
        boxes.cells.push_back(std::move(box));
        boxes.runs.push_back(std::move(texts));
    };
    for (const std::vector<std::size_t>& run : cellRuns(page)) {
        const bool together =
            std::all_of(run.begin(), run.end(), [&](std::size_t i) { return page.cells[i].halign == HAlign::Left; });
        if (together) {
            add(run);
        } else {
            for (std::size_t i : run)
                add({i});
        }
    }
    return boxes;
}

// A box's text in lines that fit the cell the table gives it (width and height in 1/96 inch),
// set smaller where the painter would set it smaller, so that the word processor neither
// breaks nor cuts it.
void appendCellText(std::string& out, const Cell& box, const std::vector<TextRun>& runs, double width, double height,
                    TextFitter& fitter) {
    out += "\\pard\\plain\\intbl\\sb0\\sa0";
    out += box.halign == HAlign::Center ? "\\qc" : box.halign == HAlign::Right ? "\\qr" : "\\ql";
    // The cell's padding, and as much again for the word processor's own rounding.
    const FittedText fit = fitter.fit(runs, width - 4 * CellPaddingUnits, height);
    if (fit.lines.empty()) {
        out += "\\fs2\\cell\n";
        return;
    }
    out += ' ';
    for (std::size_t i = 0; i < fit.lines.size(); ++i) {
        if (i > 0)
            out += "\\line ";
        for (const FittedText::Segment& segment : fit.lines[i].segments) {
            const Font& f = runs[segment.run].font;
            appendNumber(out, "{\\f", fontIndex(f));
            // Heights are pixels at 96 dpi; \fs counts half points, rounded down so the line
            // stays as narrow as it was laid out.
            appendNumber(out, "\\fs", std::max(2L, static_cast<long>(std::abs(f.height) * fit.scale * 1.5)));
            if (f.bold)
                out += "\\b";
            if (fit.narrowing < 1)
                appendNumber(out, "\\charscalex", static_cast<long>(fit.narrowing * 100));
            out += ' ';
            appendText(out, segment.text);
            out += '}';
        }
    }
    out += "\\cell\n";
}

void appendEmptyCell(std::string& out) {
    out += "\\pard\\plain\\intbl\\sb0\\sa0\\fs2\\cell\n";
}

// False, with nothing written, when the page's grid is too large for a table.
bool appendPage(std::string& out, const Page& page, TextFitter& fitter) {
    const Boxes boxes = boxesOf(page);
    std::vector<double> xs{0};
    std::vector<double> ys{0};
    for (const Cell& c : boxes.cells) {
        xs.push_back(c.left);
        xs.push_back(c.left + c.width);
        ys.push_back(c.top);
        ys.push_back(c.top + c.height);
    }
    const std::vector<double> cols = gridLines(std::move(xs));
    const std::vector<double> rows = gridLines(std::move(ys));
    const int rowCount = static_cast<int>(rows.size()) - 1;
    const int colCount = static_cast<int>(cols.size()) - 1;
    if (rowCount <= 0 || colCount <= 0) {
        out += ThinParagraph;
        out += "\\par\n";
        return true;
    }
    const auto rowSlots = static_cast<std::size_t>(rowCount);
    const auto colSlots = static_cast<std::size_t>(colCount);
    if (colSlots > MaxGridSlots / rowSlots)
        return false;

    Occupancy occupied(rowSlots, colSlots);
    std::vector<Span> spans(boxes.cells.size());
    for (std::size_t i = 0; i < boxes.cells.size(); ++i) {
        const Cell& c = boxes.cells[i];
        Span s{nearestLine(cols, c.left), nearestLine(cols, c.left + c.width), nearestLine(rows, c.top),
               nearestLine(rows, c.top + c.height)};
        if (s.col1 <= s.col0 || s.row1 <= s.row0 || !fitSpan(s, occupied)) {
            spans[i] = Span{0, 0, 0, 0};
            continue;
        }
        spans[i] = s;
        for (int r = s.row0; r < s.row1; ++r)
            for (int col = s.col0; col < s.col1; ++col)
                occupied.at(r, col) = static_cast<int>(i);
    }

    for (int r = 0; r < rowCount; ++r) {
        out += "\\trowd\\trgaph0\\trleft0\\trautofit0\\trpaddl15\\trpaddr15\\trpaddt0\\trpaddb0"
               "\\trpaddfl3\\trpaddfr3\\trpaddft3\\trpaddfb3";
        const int rowTop = twips(rows[static_cast<std::size_t>(r)]);
        appendNumber(out, "\\trrh-", twips(rows[static_cast<std::size_t>(r) + 1]) - rowTop);
        out += '\n';
        // Cell definitions, then the cell contents in the same order.
        std::vector<int> owners;
        for (int col = 0; col < colCount;) {
            const int owner = occupied.at(r, col);
            int end = col + 1;
            if (owner >= 0) {
                end = spans[static_cast<std::size_t>(owner)].col1;
                const Cell& cell = boxes.cells[static_cast<std::size_t>(owner)];
                const Span& s = spans[static_cast<std::size_t>(owner)];
                if (s.row1 - s.row0 > 1)
                    out += r == s.row0 ? "\\clvmgf" : "\\clvmrg";
                out += cell.valign == VAlign::Center   ? "\\clvertalc"
                       : cell.valign == VAlign::Bottom ? "\\clvertalb"
                                                       : "\\clvertalt";
                if (cell.frame.top && r == s.row0)
                    out += "\\clbrdrt\\brdrs\\brdrw10";
                if (cell.frame.left)
                    out += "\\clbrdrl\\brdrs\\brdrw10";
                if (cell.frame.bottom && r == s.row1 - 1)
                    out += "\\clbrdrb\\brdrs\\brdrw10";
                if (cell.frame.right)
                    out += "\\clbrdrr\\brdrs\\brdrw10";
            } else {
                while (end < colCount && occupied.at(r, end) < 0)
                    ++end;
            }
            appendNumber(out, "\\cellx", twips(cols[static_cast<std::size_t>(end)]));
            out += '\n';
            owners.push_back(owner >= 0 && spans[static_cast<std::size_t>(owner)].row0 == r ? owner : -1);
            col = end;
        }
        for (int owner : owners) {
            if (owner >= 0) {
                const auto i = static_cast<std::size_t>(owner);
                const Span& s = spans[i];
                appendCellText(out, boxes.cells[i], boxes.runs[i],
                               cols[static_cast<std::size_t>(s.col1)] - cols[static_cast<std::size_t>(s.col0)],
                               rows[static_cast<std::size_t>(s.row1)] - rows[static_cast<std::size_t>(s.row0)], fitter);
            } else
                appendEmptyCell(out);
        }
        out += "\\row\n";
    }
    return true;
}

std::string header(const ExportInfo& info) {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
                      "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}}\n"
                      "{\\*\\generator ";
    out += ProgramName;
    out += ";}\n{\\info{\\title ";
    appendText(out, info.title);
    out += "}{\\author ";
    out += ProgramName;
    out += "}{\\operator ";
    out += ProgramName;
    out += '}';
    if (info.created.isValid()) {
        const QDate d = info.created.date();
        const QTime t = info.created.time();
        out += "{\\creatim";
        appendNumber(out, "\\yr", d.year());
        appendNumber(out, "\\mo", d.month());
        appendNumber(out, "\\dy", d.day());
        appendNumber(out, "\\hr", t.hour());
        appendNumber(out, "\\min", t.minute());
        out += '}';
    }
    out += "{\\doccomm ";
    out += ProgramName;
    out += " report}}\n";
    appendNumber(out, "\\paperw", PaperWidthTwips);
    appendNumber(out, "\\paperh", PaperHeightTwips);
    out += "\\landscape\\widowctrl0\n";
    return out;
}

bool sameMargins(const Page& a, const Page& b) {
    return a.marginLeft == b.marginLeft && a.marginRight == b.marginRight && a.marginTop == b.marginTop &&
           bottomMarginTwips(a) == bottomMarginTwips(b);
}

} // namespace

WriteResult writeRtf(const std::vector<Page>& pages, QIODevice& out, const ExportInfo& info) {
    TextFitter fitter;
    std::string buffer = header(info);
    if (!pages.empty()) {
        const Page& first = pages.front();
        appendNumber(buffer, "\\margl", mmTwips(first.marginLeft));
        appendNumber(buffer, "\\margr", mmTwips(first.marginRight));
        appendNumber(buffer, "\\margt", mmTwips(first.marginTop));
        appendNumber(buffer, "\\margb", bottomMarginTwips(first));
        buffer += '\n';
        appendSectionSettings(buffer, first);
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // Pages with the same margins are parted by a page break, others by a new section.
            // A paragraph stands between a section break and the table: a word processor that
            // sees a table straight after the break may keep it on the page before.
            buffer += ThinParagraph;
            if (sameMargins(pages[i - 1], pages[i])) {
                buffer += "\\page\\par\n";
            } else {
                buffer += "\\sect\n";
                appendSectionSettings(buffer, pages[i]);
                buffer += ThinParagraph;
                buffer += "\\par\n";
            }
        }
        if (!appendPage(buffer, pages[i], fitter))
            return WriteResult::failure(
                QCoreApplication::translate("reportdoc",
                                            "Page %1 has too many separate cell edges to be written as an RTF table.")
                    .arg(i + 1));
        if (auto r = detail::writeAll(out, buffer); !r)
            return r;
        buffer.clear();
    }
    buffer += ThinParagraph;
    buffer += "\\par\n}\n";
    if (auto r = detail::writeAll(out, buffer); !r)
        return r;
    return detail::finish(out);
}

} // namespace reportdoc
