#include "reportdoc/textfit.h"

#include "reportdoc/asciicase.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>

namespace reportdoc {

namespace {

// Rounding of the measured widths.
constexpr double Epsilon = 1e-6;
// Steps of halving when searching the size and the narrowing that just fit.
constexpr int SearchSteps = 10;

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The text of all runs as one, each character with its run and its advance at the stated size.
struct Flat {
    QString text;
    std::vector<std::size_t> run;
    std::vector<double> prefix; // prefix[i]: width of text[0, i)
    double width(int from, int to) const {
        return prefix[static_cast<std::size_t>(to)] - prefix[static_cast<std::size_t>(from)];
    }
};

// A stretch of a line between two places where it may break: [begin, end) with its trailing
// blanks, [begin, contentEnd) without them.
struct Atom {
    int begin;
    int contentEnd;
};

// One line of the text's own, as atoms.
struct HardLine {
    int begin;
    int end;
    std::vector<Atom> atoms;
};

bool breaksAfter(const QString& s, int i, int lineBegin, int lineEnd) {
    if (i + 1 >= lineEnd)
        return false;
    const QChar c = s[i];
    const QChar next = s[i + 1];
    if (isBlank(c)) {
        if (isBlank(next))
            return false;
        // Blanks that begin a line indent it; they are no place to break.
        for (int k = lineBegin; k < i; ++k)
            if (!isBlank(s[k]))
                return true;
        return false;
    }
    if (c == QLatin1Char(','))
        return !isBlank(next);
    if (c == QLatin1Char('-'))
        return i > lineBegin && s[i - 1].isLetter() && next.isLetter();
    return false;
}

std::vector<HardLine> hardLines(const QString& s) {
    std::vector<HardLine> lines;
    int begin = 0;
    while (begin <= s.size()) {
        int end = static_cast<int>(s.indexOf(QLatin1Char('\n'), begin));
        if (end < 0)
            end = static_cast<int>(s.size());
        HardLine line{begin, end, {}};
        int atomBegin = begin;
        for (int i = begin; i < end; ++i) {
            if (i + 1 == end || breaksAfter(s, i, begin, end)) {
                int contentEnd = i + 1;
                while (contentEnd > atomBegin && isBlank(s[contentEnd - 1]))
                    --contentEnd;
                line.atoms.push_back({atomBegin, contentEnd});
                atomBegin = i + 1;
            }
        }
        lines.push_back(std::move(line));
        begin = end + 1;
    }
    // Blank lines before and after the text take no room.
    auto blank = [&](const HardLine& l) {
        return std::all_of(l.atoms.begin(), l.atoms.end(), [](const Atom& a) { return a.contentEnd == a.begin; });
    };
    while (!lines.empty() && blank(lines.back()))
        lines.pop_back();
    const auto firstFilled = std::find_if_not(lines.begin(), lines.end(), blank);
    lines.erase(lines.begin(), firstFilled);
    return lines;
}

struct Breaking {
    std::vector<std::pair<int, int>> lines; // [begin, end) of each line's characters
    bool overflow = false;                  // a line is wider than the box
};

// Greedy breaking into lines no wider than `width`; words wider than the box are broken inside
// only when `inside` is set, else they overflow.
Breaking breakLines(const Flat& flat, const std::vector<HardLine>& hard, double width, bool inside) {
    Breaking out;
    for (const HardLine& line : hard) {
        if (line.atoms.empty()) {
            out.lines.emplace_back(line.begin, line.begin);
            continue;
        }
        int start = line.atoms.front().begin;
        int end = start;
        for (const Atom& atom : line.atoms) {
            if (flat.width(start, atom.contentEnd) <= width + Epsilon) {
                end = atom.contentEnd;
                continue;
            }
            if (end > start) {
                out.lines.emplace_back(start, end);
                start = atom.begin;
                end = start;
                if (flat.width(start, atom.contentEnd) <= width + Epsilon) {
                    end = atom.contentEnd;
                    continue;
                }
            }
            if (!inside) {
                out.overflow = true;
                end = atom.contentEnd;
                continue;
            }
            // The word alone is wider than the box: as many characters as fit, at least one.
            while (start < atom.contentEnd && flat.width(start, atom.contentEnd) > width + Epsilon) {
                int k = start + 1;
                while (k < atom.contentEnd && flat.width(start, k + 1) <= width + Epsilon)
                    ++k;
                if (flat.width(start, k) > width + Epsilon)
                    out.overflow = true;
                out.lines.emplace_back(start, k);
                start = k;
            }
            end = atom.contentEnd;
            if (start == end && !out.lines.empty()) {
                // Where nothing fits, the last character is already a line of its own.
                std::tie(start, end) = out.lines.back();
                out.lines.pop_back();
            }
        }
        out.lines.emplace_back(start, end);
    }
    return out;
}

} // namespace

double FittedText::drawnWidth() const {
    double widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    return widest * scale * narrowing;
}

QString FittedText::text() const {
    QString out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('\n');
        for (const Segment& s : lines[i].segments)
            out += s.text;
    }
    return out;
}

QString TextFitter::family(std::string_view face) {
    return detail::isSerifFace(face) ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans");
}

const TextFitter::Measured& TextFitter::measured(const Font& face) {
    auto key = std::make_tuple(face.face, face.height, face.bold);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        QFont f(family(face.face));
        // Negative heights are pixel heights at 96 dpi, which are our drawing units.
        f.setPixelSize(static_cast<int>(std::max(1, std::abs(face.height)) * MeasureScale));
        f.setBold(face.bold);
        f.setHintingPreference(QFont::PreferNoHinting);
        // Widths add up character by character, as the layout counts them.
        f.setKerning(false);
        f.setStyleHint(detail::isSerifFace(face.face) ? QFont::Serif : QFont::SansSerif, QFont::PreferOutline);
        it = m_fonts.emplace(std::move(key), Measured{f, QFontMetricsF(f)}).first;
    }
    return it->second;
}

FittedText TextFitter::fit(const std::vector<TextRun>& runs, double width, double height) {
    FittedText result;
    Flat flat;
    flat.prefix.push_back(0);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Measured& m = measured(runs[r].font);
        for (const QChar c : runs[r].text) {
            if (c == QLatin1Char('\r'))
                continue;
            flat.text += c;
            flat.run.push_back(r);
            const double advance = c == QLatin1Char('\n') ? 0 : m.metrics.horizontalAdvance(c) / MeasureScale;
            flat.prefix.push_back(flat.prefix.back() + advance);
        }
        if (!runs[r].text.isEmpty()) {
            result.ascent = std::max(result.ascent, m.metrics.ascent() / MeasureScale);
            result.lineSpacing = std::max(result.lineSpacing, m.metrics.lineSpacing() / MeasureScale);
        }
    }
    double descent = 0;
    for (const TextRun& run : runs)
        if (!run.text.isEmpty())
            descent = std::max(descent, measured(run.font).metrics.descent() / MeasureScale);

    const std::vector<HardLine> hard = hardLines(flat.text);
    if (hard.empty())
        return result;
    auto heightOf = [&](std::size_t lines) {
        return result.ascent + descent + static_cast<double>(lines - 1) * result.lineSpacing;
    };

    // The breaking at a size and narrowing, when the text fits the box with it.
    auto attempt = [&](double scale, double narrowing, bool inside) -> std::optional<Breaking> {
        Breaking b = breakLines(flat, hard, width / (scale * narrowing), inside);
        if (b.overflow || heightOf(b.lines.size()) * scale > height + Epsilon)
            return std::nullopt;
        return b;
    };

    std::optional<Breaking> chosen;
    for (const bool inside : {false, true}) {
        if ((chosen = attempt(1, 1, inside)))
            break;
        if ((chosen = attempt(MinScale, 1, inside))) {
            // Fits at MinScale, not at full size: the largest size between that fits.
            double low = MinScale;
            double high = 1;
            for (int step = 0; step < SearchSteps; ++step) {
                const double mid = (low + high) / 2;
                if (auto b = attempt(mid, 1, inside)) {
                    low = mid;
                    chosen = std::move(b);
                } else {
                    high = mid;
                }
            }
            result.scale = low;
            break;
        }
        if ((chosen = attempt(MinScale, MinNarrowing, inside))) {
            double low = MinNarrowing;
            double high = 1;
            for (int step = 0; step < SearchSteps; ++step) {
                const double mid = (low + high) / 2;
                if (auto b = attempt(MinScale, mid, inside)) {
                    low = mid;
                    chosen = std::move(b);
                } else {
                    high = mid;
                }
            }
            result.scale = MinScale;
            result.narrowing = low;
            break;
        }
    }
    if (!chosen) {
        chosen = breakLines(flat, hard, width / (MinScale * MinNarrowing), true);
        result.scale = MinScale;
        result.narrowing = MinNarrowing;
        result.clipped = true;
    }

    for (const auto& [begin, end] : chosen->lines) {
        FittedText::Line line;
        line.width = flat.width(begin, end);
        for (int i = begin; i < end;) {
            const std::size_t run = flat.run[static_cast<std::size_t>(i)];
            int j = i;
            while (j < end && flat.run[static_cast<std::size_t>(j)] == run)
                ++j;
            line.segments.push_back({run, flat.text.mid(i, j - i), flat.width(begin, i)});
            i = j;
        }
        result.lines.push_back(std::move(line));
    }
    result.height = heightOf(result.lines.size());
    return result;
}

} // namespace reportdoc
