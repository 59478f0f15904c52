/*
 * Writes one worksheet cell by cell through libxlsxwriter and hands the finished workbook to a
 * QIODevice. The constructor opens the workbook, the cell methods fill it, and finish() sets the
 * column widths, closes it and copies its bytes out. They share one Book, which also gathers the
 * widest content of each column and the first library error, so a failed cell shows up only in
 * what finish() returns. Cells must be written before finish(), since closing frees the workbook
 * and its sheet.
 */
#include "reportdoc/xlsxsheet.h"

#include "reportdoc/ioutil.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>

namespace reportdoc {

// The library writes to a file of its own: the workbook is made in a private temporary folder
// and its bytes copied to the caller's device.
struct XlsxSheet::Book {
    QTemporaryDir folder;
    QByteArray path;
    QByteArray tmpdir;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* dayFormat = nullptr;
    lxw_format* bold = nullptr;
    // Longest content per column, in UTF-16 units. A column without an entry keeps the library's
    // default width.
    std::map<int, qsizetype> widths;
    lxw_error error = LXW_NO_ERROR;

    // Keeps the first error only, so that finish() reports the cause and not what followed from
    // it.
    void note(lxw_error e) {
        if (error == LXW_NO_ERROR)
            error = e;
    }
};

namespace {

// Makes a name that Excel accepts: none of its forbidden characters, at most 31 long, no
// apostrophe at either end, not empty. For example "'a/b'" becomes "a b", and a name of
// apostrophes alone becomes "1".
QByteArray sheetName(const QString& name) {
    QString kept;
    for (const QChar c : name)
        kept += QStringLiteral("[]:*?/\\").contains(c) || c.category() == QChar::Other_Control ? QChar(u' ') : c;
    kept = kept.simplified().left(31);
    // Done after the cut to 31, which may itself leave an apostrophe at the end.
    while (kept.startsWith(u'\'') || kept.endsWith(u'\''))
        kept = kept.startsWith(u'\'') ? kept.mid(1) : kept.chopped(1);
    return kept.isEmpty() ? QByteArrayLiteral("1") : kept.toUtf8();
}

} // namespace

XlsxSheet::XlsxSheet(const QString& name, Order order) : m_book(std::make_unique<Book>()) {
    Book& b = *m_book;
    // On this return and the next one `sheet` stays null: the cell methods then do nothing and
    // finish() reports the failure.
    if (!b.folder.isValid())
        return;
    b.path = QFile::encodeName(b.folder.filePath(QStringLiteral("sheet.xlsx")));
    b.tmpdir = QFile::encodeName(b.folder.path());
    lxw_workbook_options options{};
    options.tmpdir = b.tmpdir.data();
    // With constant_memory the library flushes a row once a later one is begun, so RowByRow needs
    // rows in ascending order.
    options.constant_memory = order == Order::RowByRow ? LXW_TRUE : LXW_FALSE;
    b.workbook = workbook_new_opt(b.path.constData(), &options);
    if (!b.workbook)
        return;
    b.sheet = workbook_add_worksheet(b.workbook, sheetName(name).constData());
    b.dayFormat = workbook_add_format(b.workbook);
    format_set_num_format(b.dayFormat, "dd.mm.yyyy");
    b.bold = workbook_add_format(b.workbook);
    format_set_bold(b.bold);
}

// The body runs before m_book is destroyed, so the folder still exists while the workbook closes.
XlsxSheet::~XlsxSheet() {
    // A workbook never finished is closed here, so that its temporary files go with the folder.
    if (m_book->workbook)
        workbook_close(m_book->workbook);
}

void XlsxSheet::widen(int column, qsizetype characters) {
    qsizetype& width = m_book->widths[column];
    width = std::max(width, characters);
}

void XlsxSheet::text(int row, int column, std::string_view utf8) {
    if (!m_book->sheet || utf8.empty())
        return;
    // A string_view need not end in a null character, which the C library relies on.
    const std::string copy(utf8);
    m_book->note(worksheet_write_string(m_book->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                        copy.c_str(), nullptr));
    // Counted after decoding, not in bytes: four Cyrillic letters take eight bytes but count as 4.
    widen(column, QString::fromUtf8(copy.data(), static_cast<qsizetype>(copy.size())).size());
}

void XlsxSheet::text(int row, int column, const QString& text) {
    this->text(row, column, text.toUtf8().toStdString());
}

void XlsxSheet::heading(int row, int column, const QString& text) {
    if (!m_book->sheet)
        return;
    m_book->note(worksheet_write_string(m_book->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                        text.toUtf8().constData(), m_book->bold));
    widen(column, text.size());
}

void XlsxSheet::number(int row, int column, double value) {
    if (!m_book->sheet)
        return;
    m_book->note(worksheet_write_number(m_book->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                        value, nullptr));
    // An estimate from Qt's default six significant digits: 1234567 counts as the 11 characters of
    // "1.23457e+06".
    widen(column, QString::number(value).size());
}

void XlsxSheet::day(int row, int column, std::chrono::year_month_day day) {
    if (!m_book->sheet)
        return;
    const int year = static_cast<int>(day.year());
    const int month = static_cast<int>(static_cast<unsigned>(day.month()));
    const int dayOfMonth = static_cast<int>(static_cast<unsigned>(day.day()));
    // Dates that don't exist or lie outside the years 1900 to 9999 are written as text in the same
    // pattern, such as "31.12.1899".
    if (!day.ok() || year < 1900 || year > 9999) {
        text(row, column,
             QStringLiteral("%1.%2.%3")
                 .arg(dayOfMonth, 2, 10, QChar(u'0'))
                 .arg(month, 2, 10, QChar(u'0'))
                 .arg(year, 4, 10, QChar(u'0')));
        return;
    }
    lxw_datetime when{year, month, dayOfMonth, 0, 0, 0};
    m_book->note(worksheet_write_datetime(m_book->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                          &when, m_book->dayFormat));
    widen(column, 10);
}

WriteResult XlsxSheet::finish(QIODevice& out) {
    Book& b = *m_book;
    if (!b.workbook || !b.sheet)
        return WriteResult::failure(QCoreApplication::translate(
            "reportdoc", "Could not make the workbook: no temporary folder to make it in."));
    for (const auto& [column, characters] : b.widths) {
        // Two characters of margin, then kept within 6 to 60: a day's 10 gives 12, a 1 gives 6, an
        // 80 gives 60.
        const double width = static_cast<double>(std::clamp<qsizetype>(characters + 2, 6, 60));
        worksheet_set_column(b.sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), width, nullptr);
    }
    const lxw_error closed = workbook_close(b.workbook);
    // Closing has freed the workbook, even if it failed; without this the destructor would close
    // it again.
    b.workbook = nullptr;
    b.note(closed);
    if (b.error != LXW_NO_ERROR)
        return WriteResult::failure(QCoreApplication::translate("reportdoc", "Could not make the workbook: %1")
                                        .arg(QString::fromUtf8(lxw_strerror(b.error))));
    QFile made(b.folder.filePath(QStringLiteral("sheet.xlsx")));
    if (!made.open(QIODevice::ReadOnly))
        return WriteResult::failure(
            QCoreApplication::translate("reportdoc", "Could not make the workbook: %1").arg(made.errorString()));
    const QByteArray bytes = made.readAll();
    if (auto r = detail::writeAll(out, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))); !r)
        return r;
    return detail::finish(out);
}

} // namespace reportdoc
