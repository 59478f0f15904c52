#include "reportdoc/csvwriter.h"
#include "reportdoc/macctext.h"
#include "reportdoc/templates/morbiditycells.h"
#include "reportdoc/templates/templates.h"
#include "reports/morbidity/diagnosisgrouptable.h"
#include "tools.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reportdoc;

namespace {

// Reads a CSV file with Python's csv module, a parser written by others, and prints one JSON
// array of fields per line.
const char* const PythonReader = R"(import csv, json, sys
with open(sys.argv[1], newline='', encoding=sys.argv[2]) as f:
    for row in csv.reader(f, delimiter=';'):
        print(json.dumps(row, ensure_ascii=False))
)";

QStringList parsedRows(const QString& file, const char* encoding) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        ADD_FAILURE() << "python3 is not installed";
        return {};
    }
    return runTool(python,
                   {QStringLiteral("-c"), QString::fromLatin1(PythonReader), file, QString::fromLatin1(encoding)})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(CsvWriter, FilledVisitsFormReadsBackAsItsRowsInARealParser) {
    Document form = frxPosetaDeca();
    form.setText("naziv", "Naziv na zdravstvena ustanova : PZU \"Zdravje\"; Bitola");
    form.setText("vkupno_grad", "12");
    form.setText("se_grad", "7");
    form.setText("vkupno_selo", "3");
    form.setText("vkupno", "15");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("deca.csv"));
    for (const auto& [encoding, python] :
         {std::pair{CsvEncoding::Utf8WithBom, "utf-8-sig"}, std::pair{CsvEncoding::Windows1251, "cp1251"}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(writeCsv(form.prepare(), file, encoding).ok);
        file.close();
        const QStringList rows = parsedRows(path, python);
        // The institution line keeps its quote and separator inside one field, drawn in Cyrillic.
        EXPECT_TRUE(
            rows.contains(QStringLiteral(R"(["Назив на здравствена установа : ПЗУ \"Здравје\"; Битола", "Датум"])")))
            << rows.join(QLatin1Char('\n')).toStdString();
        // The table's rows, one line each, cells in the order of their left edges.
        EXPECT_TRUE(rows.contains(QStringLiteral(R"(["ГРАД", "12", "7", "", "", "", "", "", "", "", ""])")))
            << rows.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(rows.contains(QStringLiteral(R"(["ВКУПНО", "15", "", "", "", "", "", "", "", "", ""])")));
    }
}

} // namespace

namespace {

QJsonArray fieldsOf(const QString& row) {
    return QJsonDocument::fromJson(row.toUtf8()).array();
}

// The parsed row that holds a field with this text, and the field's index.
std::pair<QJsonArray, qsizetype> rowWith(const QStringList& rows, const QString& text) {
    for (const QString& row : rows) {
        const QJsonArray fields = fieldsOf(row);
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (fields[i].toString() == text)
                return {fields, i};
    }
    return {{}, -1};
}

QString shown(std::string_view text, reports::morbidity::Typeface face) {
    return displayText(text, Font{std::string(reports::morbidity::typefaceName(face)), -13, false});
}

// Digits, which read alike in every face: a row's or a chapter's mark and the column.
QString countText(const char* prefix, int a, int column) {
    const int base = std::string_view(prefix) == "r" ? 100000 : 200000;
    return QString::number(base + a * 100 + column);
}

// Every row of a morbidity form, its subtotal rows and its headings included, has its row
// number, label, code label and counts in the same fields as row 1, however many cells the
// form prints its label in.
TEST(CsvWriter, MorbidityFormsReadBackWithEveryRowInTheColumnsOfRowOne) {
    const struct {
        const char* name;
        Document (*make)();
        const MorbidityCells& (*cells)();
        const reports::morbidity::DiagnosisGroupTable& (*table)();
    } forms[] = {
        {"frxDeca", frxDeca, frxDecaCells, reports::morbidity::generalMedicineTable},
        {"frxMladina", frxMladina, frxMladinaCells, reports::morbidity::schoolTable},
        {"frxDeca1", frxDeca1, frxDeca1Cells, reports::morbidity::childrenTable},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        const MorbidityCells& cells = f.cells();
        const auto& table = f.table();
        const int last = cells.lastCountColumn();
        Document form = f.make();
        for (int row = 1; row <= cells.rowCount(); ++row)
            for (int column = 4; column <= last; ++column)
                form.setText(cells.count(row, column), countText("r", row, column).toStdString());
        for (std::size_t chapter = 0; chapter < table.chapters.size(); ++chapter)
            for (int column = 4; column <= last; ++column)
                form.setText(cells.subtotal(chapter, column),
                             countText("s", static_cast<int>(chapter), column).toStdString());
        const QString path = dir.filePath(QString::fromLatin1(f.name) + QStringLiteral(".csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(writeCsv(form.prepare(), file).ok);
        file.close();
        const QStringList rows = parsedRows(path, "utf-8-sig");

        const auto [first, countColumn] = rowWith(rows, countText("r", 1, 4));
        ASSERT_EQ(countColumn, 3) << "row number, label and code label before the counts";
        const qsizetype width = first.size();
        ASSERT_EQ(width, last) << "one field per column of the form";

        for (const auto& row : table.rows) {
            SCOPED_TRACE("row " + std::to_string(row.index));
            const auto [fields, at] = rowWith(rows, countText("r", row.index, 4));
            ASSERT_EQ(at, countColumn);
            EXPECT_EQ(fields.size(), width);
            // Digits read alike in every face; the letters of the external causes as MAC C letters.
            EXPECT_EQ(fields[0].toString(), shown(row.number, reports::morbidity::Typeface::MacCSwiss));
            for (int column = 4; column <= last; ++column)
                EXPECT_EQ(fields[countColumn + column - 4].toString(), countText("r", row.index, column));
            // Every piece of the label and of the code label, in order, in its one field.
            for (const auto& [field, pieces] : {std::pair{1, row.label}, std::pair{2, row.codeLabel}}) {
                const QString text = fields[field].toString();
                qsizetype from = 0;
                for (const auto& piece : pieces) {
                    const QString expected = shown(piece.text, piece.face).trimmed();
                    const qsizetype found = text.indexOf(expected, from);
                    EXPECT_GE(found, 0) << text.toStdString() << " lacks " << expected.toStdString();
                    from = std::max(from, found);
                }
            }
        }
        for (std::size_t chapter = 0; chapter < table.chapters.size(); ++chapter) {
            SCOPED_TRACE("chapter " + std::to_string(chapter + 1));
            const auto [fields, at] = rowWith(rows, countText("s", static_cast<int>(chapter), 4));
            ASSERT_EQ(at, countColumn);
            EXPECT_EQ(fields.size(), width);
            const auto& range = table.chapters[chapter];
            EXPECT_EQ(fields[1].toString().simplified(),
                      (shown(range.caption, reports::morbidity::Typeface::MacCSwiss) + QLatin1Char(' ') +
                       shown(range.numeral, reports::morbidity::Typeface::Arial))
                          .simplified());
            EXPECT_EQ(fields[2].toString(), shown(range.codeSpan, reports::morbidity::Typeface::Arial));
        }
        // The headings over their count columns: each age band over its first column, the
        // sex marks over theirs.
        const auto [bands, vkupno] = rowWith(rows, QStringLiteral("Вкупно"));
        EXPECT_EQ(vkupno, countColumn);
        EXPECT_EQ(bands.size(), width);
        for (qsizetype i = countColumn + 1; i < width; i += 2)
            EXPECT_EQ(bands[i].toString(), QString()) << "the second column of a band";
        const auto [marks, male] = rowWith(rows, QStringLiteral("м"));
        EXPECT_EQ(male, countColumn);
        EXPECT_EQ(marks.size(), width);
        EXPECT_EQ(marks[countColumn + 1].toString(), QStringLiteral("ж"));
    }
}

} // namespace
