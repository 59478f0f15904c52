#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace data {

// A named query of the main window's data layer: its text, line by line as the program holds
// it, and its named parameters (":datumod" in the text). Values are never pasted into the
// text: executing binds them, or, where the transport takes no parameters, quotes them with
// the client library.
class Query {
public:
    using Value = std::variant<std::chrono::year_month_day, std::string>;

    Query(std::string name, std::vector<std::string> lines);

    const std::string& name() const { return m_name; }
    const std::vector<std::string>& lines() const { return m_lines; }
    std::string text() const;

    // Replaces one line of the text (the morbidity runs put their filter on line 4).
    void setLine(std::size_t index, std::string text);

    void bindDate(const std::string& param, std::chrono::year_month_day day);
    void bindText(const std::string& param, std::string value);
    void clearBindings() { m_values.clear(); }

    // Throws DbError when the text names a parameter that has no value.
    const Value& value(const std::string& param) const;

    // The text with each ":name" replaced by what render(name) returns; quoted texts and
    // comments are left alone, and "::" casts are not parameters.
    template <typename Render> std::string substitute(Render render) const;

private:
    static std::string substituteText(const std::string& text,
                                      const std::function<std::string(const std::string&)>& render);
    std::string m_name;
    std::vector<std::string> m_lines;
    std::map<std::string, Value> m_values;
};

template <typename Render> std::string Query::substitute(Render render) const {
    return substituteText(text(), render);
}

// The period of a report, both ends included.
struct Period {
    std::chrono::year_month_day from;
    std::chrono::year_month_day to;
    bool operator==(const Period&) const = default;
};

std::string isoDate(std::chrono::year_month_day day);

// A day as the server writes a date in ISO style ("2024-07-15"); none for any other text (a null
// reads as the empty text).
std::optional<std::chrono::year_month_day> parseIsoDate(const std::string& text);

} // namespace data
