#include "reportdoc/csvwriter.h"

#include "reportdoc/cellruns.h"
#include "reportdoc/ioutil.h"
#include "reportdoc/macctext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace reportdoc {

namespace {

// Windows-1251 bytes 0x80..0xBF; 0x98 is unassigned. Bytes 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char16_t, 64> Cp1251From0x80 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char toCp1251(char16_t c) {
    if (c < 0x80)
        return static_cast<char>(c);
    if (c >= 0x0410 && c <= 0x044F)
        return static_cast<char>(0xC0 + (c - 0x0410));
    const auto* it = std::find(Cp1251From0x80.begin(), Cp1251From0x80.end(), c);
    if (c != 0 && it != Cp1251From0x80.end())
        return static_cast<char>(0x80 + (it - Cp1251From0x80.begin()));
    return '?';
}

std::string encode(const Cell& cell, const Page& page, CsvEncoding encoding) {
    switch (encoding) {
    case CsvEncoding::AsStored:
        return cell.text;
    case CsvEncoding::Windows1251: {
        const QString text = displayText(cell, page);
        std::string out;
        out.reserve(static_cast<std::size_t>(text.size()));
        for (const QChar ch : text)
            out += toCp1251(ch.unicode());
        return out;
    }
    case CsvEncoding::Utf8WithBom:
        break;
    }
    return displayText(cell, page).toUtf8().toStdString();
}

// Cells on one line of the form's table may differ in their top edge by a fraction of a unit.
constexpr double RowTolerance = 1.0;
// Texts outside the table stand on one printed line when their tops differ by less than a
// quarter of the first one's height: the doctor's name a little above its label "Lekar:", the
// institution beside the period's first day. A title that starts lower reads as a line of its own.
constexpr double HeaderLineShare = 0.25;

bool framed(const Frame& f) {
    return f.left || f.right || f.top || f.bottom;
}

// A text of the page that fills one field: a cell, or the cells that read as one text.
struct Piece {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool framed = false;
    bool lineOnLeft = false;
    bool lineOnTop = false;
    std::string text;
    bool continuation = false; // joined to the piece above it
};

void join(std::string& text, const std::string& more) {
    if (more.empty())
        return;
    if (!text.empty() &&
        blankBetween(static_cast<unsigned char>(text.back()), static_cast<unsigned char>(more.front())))
        text += ' ';
    text += more;
}

std::vector<Piece> pieces(const Page& page, CsvEncoding encoding) {
    std::vector<Piece> out;
    for (const std::vector<std::size_t>& run : cellRuns(page)) {
        const Cell& first = page.cells[run.front()];
        const Cell& last = page.cells[run.back()];
        Piece p;
        p.left = first.left;
        p.top = first.top;
        p.right = last.left + last.width;
        p.bottom = first.top + first.height;
        p.framed = framed(first.frame);
        p.lineOnLeft = first.frame.left;
        p.lineOnTop = first.frame.top;
        for (std::size_t i : run)
            join(p.text, encode(page.cells[i], page, encoding));
        out.push_back(std::move(p));
    }
    // A framed piece with no line on its top continues the piece directly above it: the second
    // line of a label that the form keeps in cells of its own.
    for (Piece& lower : out) {
        if (!lower.framed || lower.lineOnTop)
            continue;
        for (Piece& upper : out) {
            if (&upper != &lower && upper.framed && !upper.continuation &&
                std::abs(upper.bottom - lower.top) < RowTolerance && upper.left <= lower.left + RowTolerance &&
                upper.right >= lower.right - RowTolerance) {
                join(upper.text, lower.text);
                lower.continuation = true;
                break;
            }
        }
    }
    return out;
}

void appendPage(std::string& out, const Page& page, CsvEncoding encoding) {
    for (const PageLine& line : pageLines(page, encoding)) {
        for (std::size_t i = 0; i < line.fields.size(); ++i) {
            if (i > 0)
                out += ';';
            appendCsvField(out, line.fields[i]);
        }
        out += "\r\n";
    }
}

} // namespace

std::vector<PageLine> pageLines(const Page& page, CsvEncoding encoding) {
    const std::vector<Piece> all = pieces(page, encoding);

    // The columns of the page's table: where its framed boxes begin.
    std::vector<double> columns;
    for (const Piece& p : all)
        if (p.framed && p.lineOnLeft)
            columns.push_back(p.left);
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end(), [](double a, double b) { return b - a < RowTolerance; }),
                  columns.end());
    auto columnOf = [&](double left) {
        const auto it = std::upper_bound(columns.begin(), columns.end(), left + RowTolerance);
        return it == columns.begin() ? std::size_t{0} : static_cast<std::size_t>(it - columns.begin() - 1);
    };

    std::vector<const Piece*> ordered;
    for (const Piece& p : all)
        if (!p.continuation)
            ordered.push_back(&p);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Piece* a, const Piece* b) { return a->top < b->top; });

    std::vector<PageLine> lines;
    auto rowBegin = ordered.begin();
    while (rowBegin != ordered.end()) {
        const Piece& rowFirst = **rowBegin;
        auto rowEnd = std::find_if(rowBegin, ordered.end(), [&](const Piece* p) {
            const double tolerance = rowFirst.framed || p->framed
                                         ? RowTolerance
                                         : std::max(RowTolerance, (rowFirst.bottom - rowFirst.top) * HeaderLineShare);
            return p->top - rowFirst.top >= tolerance;
        });
        std::stable_sort(rowBegin, rowEnd, [](const Piece* a, const Piece* b) { return a->left < b->left; });
        const bool table = std::any_of(rowBegin, rowEnd, [](const Piece* p) { return p->framed; });
        PageLine& line = lines.emplace_back();
        line.table = table;
        std::vector<std::string>& fields = line.fields;
        if (table) {
            // A line of the table: one field per column, each text under the column it begins
            // in (a heading over two columns stands over the first).
            fields.resize(columns.size());
            for (auto it = rowBegin; it != rowEnd; ++it)
                join(fields[columnOf((*it)->left)], (*it)->text);
        } else {
            for (auto it = rowBegin; it != rowEnd; ++it)
                fields.push_back((*it)->text);
        }
        rowBegin = rowEnd;
    }
    return lines;
}

WriteResult writeCsv(const std::vector<Page>& pages, QIODevice& out, CsvEncoding encoding) {
    if (encoding == CsvEncoding::Utf8WithBom) {
        if (auto r = detail::writeAll(out, "\xEF\xBB\xBF"); !r)
            return r;
    }
    std::string buffer;
    for (const Page& page : pages) {
        buffer.clear();
        appendPage(buffer, page, encoding);
        if (auto r = detail::writeAll(out, buffer); !r)
            return r;
    }
    return detail::finish(out);
}

void appendCsvField(std::string& line, std::string_view text) {
    // One pass over the text, not a search of the four marks for every character.
    const bool plain =
        std::none_of(text.begin(), text.end(), [](char c) { return c == ';' || c == '"' || c == '\r' || c == '\n'; });
    if (plain) {
        line += text;
        return;
    }
    line += '"';
    for (const char c : text) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

} // namespace reportdoc
