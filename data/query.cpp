/*
 * Keeps a query as separate lines with a map of typed values, and joins the two only when it is
 * executed. The substitute template hands the joined text to substituteText, a single pass that
 * copies SQL through and calls the given render function at each parameter. The caller's render
 * function usually fetches the value with value(), so a missing binding shows up only then.
 */
#include "data/query.h"

#include "data/dberror.h"

#include <cctype>
#include <cstdio>

namespace data {

Query::Query(std::string name, std::vector<std::string> lines) : m_name(std::move(name)), m_lines(std::move(lines)) {}

std::string Query::text() const {
    std::string result;
    // The line break also ends a "--" comment, which would otherwise swallow the lines after it.
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            result += '\n';
        result += m_lines[i];
    }
    return result;
}

void Query::setLine(std::size_t index, std::string text) {
    // An index past the end fills the gap with empty lines: index 4 on a two-line query gives five
    // lines, with 2 and 3 empty.
    if (index >= m_lines.size())
        m_lines.resize(index + 1);
    m_lines[index] = std::move(text);
}

void Query::bindDate(const std::string& param, std::chrono::year_month_day day) { m_values[param] = day; }

void Query::bindText(const std::string& param, std::string value) { m_values[param] = std::move(value); }

const Query::Value& Query::value(const std::string& param) const {
    auto it = m_values.find(param);
    if (it == m_values.end())
        throw DbError("query " + m_name + ": no value for parameter :" + param, "07002");
    return it->second;
}

// Render is called once per occurrence, from left to right, also when a name repeats; ResultSet
// numbers its placeholders by that order. What render returns is not scanned again.
std::string Query::substituteText(const std::string& text,
                                  const std::function<std::string(const std::string&)>& render) {
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    auto isIdent = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    while (i < n) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            // A quoted text or name runs to its closing quote; a doubled quote stays inside.
            std::size_t j = i + 1;
            while (j < n) {
                if (text[j] == c) {
                    if (j + 1 < n && text[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Steps past the closing quote, or stops at the end of the text when the quote is
            // never closed.
            j = std::min(j + 1, n);
            out.append(text, i, j - i);
            i = j;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            std::size_t end = text.find("*/", i + 2);
            end = end == std::string::npos ? n : end + 2;
            out.append(text, i, end - i);
            i = end;
        } else if (c == '-' && i + 1 < n && text[i + 1] == '-') {
            std::size_t end = text.find('\n', i);
            end = end == std::string::npos ? n : end;
            out.append(text, i, end - i);
            i = end;
        } else if (c == ':' && i + 1 < n && text[i + 1] == ':') {
            // Both colons are taken at once; otherwise the second one in "::date" would start a
            // parameter named date.
            out += "::";
            i += 2;
        } else if (c == ':' && i + 1 < n && isIdent(text[i + 1])) {
            // The name runs as far as letters, digits and underscores go: ":datumod and" yields
            // "datumod", without the colon.
            std::size_t j = i + 1;
            while (j < n && isIdent(text[j]))
                ++j;
            out += render(text.substr(i + 1, j - i - 1));
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string isoDate(std::chrono::year_month_day day) {
    char buffer[16];
    // Zero padding gives the ISO form the server reads: 5 July 2024 becomes "2024-07-05".
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return buffer;
}

std::optional<std::chrono::year_month_day> parseIsoDate(const std::string& text) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    // All three numbers must be read, so the empty text of a null and "infinity" both give none.
    if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3)
        return std::nullopt;
    return std::chrono::year_month_day{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

} // namespace data
