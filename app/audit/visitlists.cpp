/*
 * Turns additions to a count cell and lines of the data check into rows, either as QVariant values
 * or straight into a CompactList, and writes rows as CSV. Column order is the shared contract: the
 * header functions set it, and the row builders, the kinds of the compact list and the direct CSV
 * writer put their cells at the same positions. CSV has a general path, csvLine over field(), and
 * a direct one that builds a line's bytes with appendText and appendDay. Both have to give the
 * same bytes, so a change to the quoting, the apostrophe or the day format belongs in both.
 */
#include "app/audit/visitlists.h"

#include "app/audit/accounttext.h"
#include "app/shared/dates.h"
#include "app/shared/utf8.h"

#include "reportdoc/csvwriter.h"

#include <QDate>

#include <string>
#include <string_view>

namespace app::audit {

namespace {

// The month and day convert to unsigned first, the one conversion their types offer. Parts that
// name no day, such as 31.02, give an invalid QDate and no error.
QDate date(std::chrono::year_month_day day) {
    return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                 static_cast<int>(static_cast<unsigned>(day.day())));
}

// A spreadsheet opening the file runs a field that begins with one of these as a formula.
bool readsAsFormula(char first) {
    return first == '=' || first == '+' || first == '-' || first == '@';
}

// The apostrophe goes in before the test for quoting, so it ends up inside the quotes: =1;2
// becomes '=1;2 and then "'=1;2". Numbers are not QStrings and pass without it: -5 stays -5. The
// test below 0x80 has to come before the cast to char, which keeps the low byte alone: a name
// beginning with U+013D would otherwise read as '='. An invalid value gives an empty field.
QString field(const QVariant& value) {
    QString text = value.typeId() == QMetaType::QDate ? dayText(value.toDate()) : value.toString();
    // A text from the practice's database ("=2+5" as a name) is kept as text: a leading
    // apostrophe makes a spreadsheet show it as written, not compute it.
    if (value.typeId() == QMetaType::QString && !text.isEmpty() && text.front().unicode() < 0x80 &&
        readsAsFormula(static_cast<char>(text.front().unicode())))
        text.prepend(u'\'');
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: a"b becomes "a""b".
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        text = u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return text;
}

} // namespace

// addAddition fills these columns by number and additionsList gives their kinds in this order, so
// a column moved here has to move there, in additionRow and in appendAdditionCsvLine. The row of
// the form stands last, which leaves the nine others at 0 to 8 with or without it.
QStringList VisitLists::additionHeaders(bool morbidity) {
    QStringList headers = {tr("Visit date"),        tr("Personal number"), tr("Patient"),
                           tr("Registered doctor"), tr("Settlement"),      tr("Birth date"),
                           tr("Diagnosis"),         tr("Subdivision"),     tr("Kind of service")};
    if (morbidity)
        headers << tr("Row of the form");
    return headers;
}

// A settlement or birth day that is absent becomes an invalid QVariant, which keeps its place in
// the row as an empty cell.
QVariantList VisitLists::additionRow(const reports::audit::Addition& a, bool morbidity) {
    QVariantList row = {date(a.visitDay),
                        databaseCode(a.personalNumber),
                        databaseName(a.name),
                        databaseCode(a.registeredDoctor),
                        // A code, not a quantity: text, as a spreadsheet should keep it.
                        a.settlement ? QVariant(QString::number(*a.settlement)) : QVariant(),
                        a.birthDay ? QVariant(date(*a.birthDay)) : QVariant(),
                        databaseCode(a.category),
                        databaseCode(a.subdivision),
                        databaseCode(a.kind)};
    if (morbidity)
        row << a.row;
    return row;
}

QStringList VisitLists::checkHeaders() {
    return {tr("Problem"), tr("First visit"), tr("Personal number"), tr("Patient"),
            tr("Doctor"),  tr("Diagnosis"),   tr("Visits")};
}

// The values stand in the order of checkHeaders. Diagnosis and subdivision share a cell with a
// blank between them, and trimmed() takes the blank away when one of the two is empty.
QVariantList VisitLists::checkRow(const reports::audit::CheckLine& line) {
    return {AccountText::problem(line),
            date(line.visitDay),
            databaseCode(line.personalNumber),
            databaseName(line.name),
            AccountText::doctor(line),
            (databaseCode(line.category) + u' ' + databaseCode(line.subdivision)).trimmed(),
            static_cast<qlonglong>(line.visits)};
}

// The kinds are given here because addAddition skips empty cells: a birth date column without a
// single date would otherwise stay Unset. The flag must be the same one that addAddition gets
// later, as column 9 exists only for a morbidity list.
CompactList VisitLists::additionsList(bool morbidity) {
    using Kind = CompactList::Kind;
    std::vector<Kind> kinds = {Kind::Day, Kind::Text, Kind::Text, Kind::Text, Kind::Text,
                               Kind::Day, Kind::Text, Kind::Text, Kind::Text};
    if (morbidity)
        kinds.push_back(Kind::Number);
    return CompactList(additionHeaders(morbidity), std::move(kinds));
}

// addRow has to come first, since the setters fill the last line of the list. Cells that are not
// set stay empty.
void VisitLists::addAddition(CompactList& list, const reports::audit::Addition& a, bool morbidity) {
    list.addRow();
    list.setDay(0, a.visitDay);
    list.setText(1, a.personalNumber);
    std::string name;
    appendDatabaseName(name, a.name);
    list.setText(2, name);
    list.setText(3, a.registeredDoctor);
    // Set as text, because the column was declared Kind::Text: setNumber on it would throw
    // std::logic_error.
    if (a.settlement)
        list.setText(4, std::to_string(*a.settlement));
    if (a.birthDay)
        list.setDay(5, *a.birthDay);
    list.setText(6, a.category);
    list.setText(7, a.subdivision);
    list.setText(8, a.kind);
    if (morbidity)
        list.setNumber(9, a.row);
}

// No kinds are given, so each column takes the kind of the first value appended to it. A check
// without lines gives a list with headers, no rows and columns still Unset.
CompactList VisitLists::checkList(const reports::audit::PeriodCheck& check) {
    CompactList list(checkHeaders());
    for (const reports::audit::CheckLine& line : check.lines)
        list.append(checkRow(line));
    return list;
}

// Columns are found by their translated header text, so the headers must have been made under the
// translation in force now, and the source texts here must match those in the header functions.
// indexOf gives -1 where a list lacks the column: the additions have no problem column, the check
// no kind of service.
VisitLists::Columns VisitLists::columnsOf(const QStringList& headers) {
    Columns columns;
    columns.personalNumber = static_cast<int>(headers.indexOf(tr("Personal number")));
    columns.problem = static_cast<int>(headers.indexOf(tr("Problem")));
    columns.kindOfService = static_cast<int>(headers.indexOf(tr("Kind of service")));
    columns.visits = static_cast<int>(headers.indexOf(tr("Visits")));
    return columns;
}

QStringList VisitLists::kindOfServiceLegend() {
    return {tr("Kind of service 1 or 2: a first visit. The morbidity forms count only these; the visits forms count "
               "them as first visits."),
            tr("Any other kind: not a first visit. Only the visits forms count it, among all visits.")};
}

QString VisitLists::additionsSheetName() {
    return tr("Visits");
}

QString VisitLists::checkSheetName() {
    return tr("Data check");
}

// An empty value still adds its field, so the separators keep their number: nine values give eight
// ';' even when some are nothing.
QByteArray csvLine(const QVariantList& values) {
    QStringList fields;
    fields.reserve(values.size());
    for (const QVariant& v : values)
        fields << field(v);
    return fields.join(u';').toUtf8() + "\r\n";
}

// The three bytes are the UTF-8 byte-order mark and belong once at the start of a file, ahead of
// the header line.
QByteArray csvStart(const QStringList& headers) {
    QVariantList values;
    for (const QString& h : headers)
        values << h;
    return "\xEF\xBB\xBF" + csvLine(values);
}

namespace {

// A text field of the list, kept as text as field() keeps it: the apostrophe inside the quotes
// when the text needs them.
void appendText(std::string& line, std::string_view utf8) {
    // The empty test guards front(), which needs at least one byte. Looking at one byte is enough:
    // in UTF-8 the bytes of a longer character are 0x80 or above and match none of the four signs.
    if (utf8.empty() || !readsAsFormula(utf8.front())) {
        reportdoc::appendCsvField(line, utf8);
        return;
    }
    std::string kept = "'";
    kept += utf8;
    reportdoc::appendCsvField(line, kept);
}

// A day of a four-digit year as DD.MM.YYYY.
void appendDay(std::string& out, std::chrono::year_month_day day) {
    // Splits the numbers into digits: 2024 gives 2024/1000 = 2, 20 % 10 = 0, 202 % 10 = 2 and 4. A
    // year above 9999 would run past '9' in the first place, so callers test plainDay first.
    const int year = static_cast<int>(day.year());
    const unsigned month = static_cast<unsigned>(day.month());
    const unsigned dayOfMonth = static_cast<unsigned>(day.day());
    const char text[10] = {static_cast<char>('0' + dayOfMonth / 10),  static_cast<char>('0' + dayOfMonth % 10),
                           '.',
                           static_cast<char>('0' + month / 10),       static_cast<char>('0' + month % 10),
                           '.',
                           static_cast<char>('0' + year / 1000),      static_cast<char>('0' + year / 100 % 10),
                           static_cast<char>('0' + year / 10 % 10),   static_cast<char>('0' + year % 10)};
    out.append(text, 10);
}

// Days that QDate writes with a four-digit year: the direct path writes only those.
bool plainDay(std::chrono::year_month_day day) {
    return day.ok() && day.year() >= std::chrono::year(1) && day.year() <= std::chrono::year(9999);
}

} // namespace

// Both days are tested before a byte is written, so a line comes wholly from one path or the
// other. An absent birth day passes the test and leaves its field empty.
void appendAdditionCsvLine(QByteArray& out, const reports::audit::Addition& a, bool morbidity) {
    if (!plainDay(a.visitDay) || (a.birthDay && !plainDay(*a.birthDay))) {
        out += csvLine(VisitLists::additionRow(a, morbidity));
        return;
    }
    // Kept from line to line: a list of a million lines makes no string per line.
    thread_local std::string line;
    // The converted name needs a buffer of its own, since appendText may still have to put an
    // apostrophe or quotes around it on its way into the line.
    thread_local std::string scratch;
    line.clear();
    appendDay(line, a.visitDay);
    line += ';';
    appendText(line, a.personalNumber);
    line += ';';
    scratch.clear();
    appendDatabaseName(scratch, a.name);
    appendText(line, scratch);
    line += ';';
    appendText(line, a.registeredDoctor);
    line += ';';
    // Goes through appendText although it is made of digits, because additionRow holds it as a
    // QString and field() would treat a leading minus as text. The row of the form below is a
    // number there and is written plain.
    if (a.settlement)
        appendText(line, std::to_string(*a.settlement));
    line += ';';
    if (a.birthDay)
        appendDay(line, *a.birthDay);
    line += ';';
    appendText(line, a.category);
    line += ';';
    appendText(line, a.subdivision);
    line += ';';
    appendText(line, a.kind);
    if (morbidity) {
        line += ';';
        line += std::to_string(a.row);
    }
    line += "\r\n";
    out.append(line.data(), static_cast<qsizetype>(line.size()));
}

// The headers are in the first piece, so an empty choice of rows still gives a file with its
// header line. A short write ends the work at once with the device's error, and what was written
// before stays in the device.
reportdoc::WriteResult writeVisitCsv(const CompactList& list, const std::vector<std::uint32_t>& rows, QIODevice& out) {
    QByteArray bytes = csvStart(list.headers());
    std::string line;
    for (const std::uint32_t row : rows) {
        line.clear();
        for (int c = 0; c < list.columnCount(); ++c) {
            if (c > 0)
                line += ';';
            // The separator is already in the line at this point, so an empty cell keeps the later
            // ones in their columns.
            if (list.isEmpty(row, c))
                continue;
            switch (list.kind(c)) {
            case CompactList::Kind::Text:
                appendText(line, list.textBytes(row, c));
                break;
            case CompactList::Kind::Day:
                // A day outside the years 1 to 9999 takes the dayText route, as it does in
                // field(), so both ways of writing agree.
                if (const std::chrono::year_month_day day = toYearMonthDay(list.day(row, c)); plainDay(day))
                    appendDay(line, day);
                else
                    line += dayText(list.day(row, c)).toStdString();
                break;
            case CompactList::Kind::Number:
                line += std::to_string(list.number(row, c));
                break;
            case CompactList::Kind::Unset:
                break;
            }
        }
        line += "\r\n";
        bytes.append(line.data(), static_cast<qsizetype>(line.size()));
        // Written in pieces of some tens of kilobytes: a long list is never held whole as text.
        if (bytes.size() >= 64 * 1024) {
            // The size is tested after a whole line, so a piece ends at a line's end and may pass
            // 65,536 bytes by part of the last line.
            if (out.write(bytes) != bytes.size())
                return reportdoc::WriteResult::failure(out.errorString());
            bytes.clear();
        }
    }
    // Writes what has gathered since the last piece; for a short list that is the whole file.
    if (out.write(bytes) != bytes.size())
        return reportdoc::WriteResult::failure(out.errorString());
    return {};
}

} // namespace app::audit
