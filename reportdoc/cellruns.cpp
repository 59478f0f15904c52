/*
 * Chains cells that touch side by side into runs and joins the texts of a run. cellRuns first
 * links each cell to at most one continuation, then walks the links from every cell that continues
 * no other. joinedText takes such a run of indices and asks blankBetween at each joint whether a
 * space belongs there.
 */
#include "reportdoc/cellruns.h"

#include <algorithm>
#include <cmath>

namespace reportdoc {

namespace {

// The forms place cells of one line with differences of a fraction of a unit.
constexpr double Tolerance = 0.5;

bool framed(const Frame& f) {
    return f.left || f.right || f.top || f.bottom;
}

// The edges may miss each other by less than the tolerance: a cell at 10, 30 wide, is continued by
// one at 40.3 but not by one at 40.5.
bool continues(const Cell& left, const Cell& right) {
    return framed(left.frame) && framed(right.frame) && !left.frame.right && !right.frame.left &&
           std::abs(left.left + left.width - right.left) < Tolerance && std::abs(left.top - right.top) < Tolerance &&
           std::abs(left.height - right.height) < Tolerance && left.inTitleBand == right.inTitleBand;
}

} // namespace

std::vector<std::vector<std::size_t>> cellRuns(const Page& page) {
    const std::size_t count = page.cells.size();
    // Candidates for a continuation: framed cells open on their left edge, by their left edge.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < count; ++i)
        if (framed(page.cells[i].frame) && !page.cells[i].frame.left)
            open.push_back(i);
    std::sort(open.begin(), open.end(),
              [&](std::size_t a, std::size_t b) { return page.cells[a].left < page.cells[b].left; });

    // An entry equal to count means nothing follows; the walk below stops on it.
    std::vector<std::size_t> next(count, count);
    std::vector<bool> isContinuation(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        const Cell& c = page.cells[i];
        if (c.frame.right || !framed(c.frame))
            continue;
        const double right = c.left + c.width;
        // Needs open sorted by left edge. Only cells beginning within the tolerance of this right
        // edge are tried, not the whole page.
        auto it = std::lower_bound(open.begin(), open.end(), right - Tolerance,
                                   [&](std::size_t j, double edge) { return page.cells[j].left < edge; });
        for (; it != open.end() && page.cells[*it].left < right + Tolerance; ++it) {
            // A continuation is claimed once, by the first matching cell in page order, so no cell
            // lands in two runs. A very narrow cell open on both sides could otherwise match
            // itself.
            if (*it != i && !isContinuation[*it] && continues(c, page.cells[*it])) {
                next[i] = *it;
                isContinuation[*it] = true;
                break;
            }
        }
    }

    std::vector<std::vector<std::size_t>> runs;
    for (std::size_t i = 0; i < count; ++i) {
        if (isContinuation[i])
            continue;
        std::vector<std::size_t> run{i};
        for (std::size_t j = next[i]; j < count && run.size() <= count; j = next[j])
            run.push_back(j);
        runs.push_back(std::move(run));
    }
    return runs;
}

bool blankBetween(char16_t lastOfLeft, char16_t firstOfRight) {
    auto isBlank = [](char16_t c) { return c == u' ' || c == u'\n' || c == u'\t'; };
    return !isBlank(lastOfLeft) && !isBlank(firstOfRight) && lastOfLeft != u'-' && firstOfRight != u'-' &&
           lastOfLeft != u'(';
}

std::string joinedText(const Page& page, const std::vector<std::size_t>& run) {
    std::string text;
    for (std::size_t i : run) {
        // Empty pieces are skipped, so the joint is judged between the texts around them and
        // front() has a character to read.
        const std::string& piece = page.cells[i].text;
        if (piece.empty())
            continue;
        if (!text.empty() &&
            blankBetween(static_cast<unsigned char>(text.back()), static_cast<unsigned char>(piece.front())))
            text += ' ';
        text += piece;
    }
    return text;
}

} // namespace reportdoc
