#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace app::audit {

// A list of up to millions of lines held in little memory: a day is a day number, a count a
// number, and each distinct text of a column is kept once (a patient's name and personal number
// once for all the patient's visits) and named in the line by a small number. The texts the user
// reads are made when asked for. Texts are UTF-8 as the list shows them. A count of the least
// 64-bit value cannot be held: it reads as an empty cell.
//
// Each column holds one kind of value, or nothing in a cell; a column whose kind is not given takes
// the kind of the first value put in it. Lines are only added, never changed or removed; rows count
// from 0 in the order they were added.
class CompactList {
public:
    enum class Kind { Unset, Text, Day, Number };

    explicit CompactList(QStringList headers, std::vector<Kind> kinds = {});
    ~CompactList();
    CompactList(CompactList&&) noexcept;
    CompactList& operator=(CompactList&&) noexcept;

    const QStringList& headers() const { return m_headers; }
    int columnCount() const;
    std::size_t rowCount() const { return m_rows; }
    Kind kind(int column) const;

    // Adds a line of empty cells; the setters then fill the cells of this last line. A setter
    // throws std::logic_error when the column holds another kind of value.
    void addRow();
    void setText(int column, std::string_view utf8);
    void setDay(int column, std::chrono::year_month_day day);
    void setDay(int column, QDate day);
    void setNumber(int column, std::int64_t number);

    // Adds a line of values: a QString, a QDate, an integer, or nothing (an invalid QVariant or an
    // invalid day).
    void append(const QVariantList& values);

    bool isEmpty(std::size_t row, int column) const;
    std::string_view textBytes(std::size_t row, int column) const; // empty unless a text
    QDate day(std::size_t row, int column) const;                  // invalid unless a day
    std::int64_t number(std::size_t row, int column) const;        // 0 unless a number

    // What a cell shows: the text; a day as dd.MM.yyyy; a number in digits; empty for nothing.
    QString shown(std::size_t row, int column) const;
    // The cell as a value: QString, QDate, qlonglong, or an invalid QVariant for nothing.
    QVariant value(std::size_t row, int column) const;

    // The rows in the order given, only those that show the needle in some cell (any letter case).
    std::vector<std::uint32_t> matching(std::vector<std::uint32_t> rows, const QString& needle) const;
    // The rows sorted by the column's values (days as days, numbers as numbers, texts by their
    // characters); rows of equal values keep their order; empty cells after every value in
    // ascending order.
    void sort(std::vector<std::uint32_t>& rows, int column, Qt::SortOrder order) const;
    // Every row, in the order added.
    std::vector<std::uint32_t> allRows() const;

private:
    struct Column;
    struct Texts;
    Column& cell(int column, Kind kind);
    const Column& at(int column) const;

    QStringList m_headers;
    std::vector<Column> m_columns;
    std::size_t m_rows = 0;
};

} // namespace app::audit
