#pragma once

#include "reportdoc/writeresult.h"

#include <QIODevice>
#include <QString>

#include <chrono>
#include <memory>
#include <string_view>

namespace reportdoc {

// A workbook of one sheet, filled cell by cell and then written out as an .xlsx file. Texts are
// always text cells, even when they look like a number ("000101") or a formula ("=2+5"); numbers
// are number cells; days are date cells shown as dd.mm.yyyy. Rows and columns count from 0.
class XlsxSheet {
public:
    // How the cells come. AnyOrder: the whole sheet is held in memory until finish(). RowByRow:
    // each row is written out once a later row begins, so memory stays flat however long the
    // sheet; a cell of a row already passed is lost, and texts stand in their cells rather than
    // in the workbook's shared list of strings.
    enum class Order { AnyOrder, RowByRow };

    // The sheet's name as a spreadsheet shows it on its tab; characters a sheet name may not
    // hold become blanks, and it is cut to 31 characters.
    explicit XlsxSheet(const QString& name, Order order = Order::AnyOrder);
    ~XlsxSheet();
    XlsxSheet(const XlsxSheet&) = delete;
    XlsxSheet& operator=(const XlsxSheet&) = delete;

    void text(int row, int column, std::string_view utf8);
    void text(int row, int column, const QString& text);
    // A heading: bold text.
    void heading(int row, int column, const QString& text);
    void number(int row, int column, double value);
    // A day of the years 1900 to 9999 as a date cell; other days as their text.
    void day(int row, int column, std::chrono::year_month_day day);

    // Closes the workbook and writes its bytes to out. Call once.
    WriteResult finish(QIODevice& out);

private:
    void widen(int column, qsizetype characters);
    struct Book;
    std::unique_ptr<Book> m_book;
};

} // namespace reportdoc
