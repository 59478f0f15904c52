#include "reportdoc/csvwriter.h"
#include "reportdoc/templates/templates.h"
#include "tools.h"

#include <QDir>
#include <QFile>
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
    return runTool(python, {QStringLiteral("-c"), QString::fromLatin1(PythonReader), file,
                            QString::fromLatin1(encoding)})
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
    for (const auto& [encoding, python] : {std::pair{CsvEncoding::Utf8WithBom, "utf-8-sig"},
                                           std::pair{CsvEncoding::Windows1251, "cp1251"}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(writeCsv(form.prepare(), file, encoding).ok);
        file.close();
        const QStringList rows = parsedRows(path, python);
        // The institution line keeps its quote and separator inside one field, drawn in Cyrillic.
        EXPECT_TRUE(rows.contains(QStringLiteral(
            R"(["Назив на здравствена установа : ПЗУ \"Здравје\"; Битола", "Датум"])")))
            << rows.join(QLatin1Char('\n')).toStdString();
        // The table's rows, one line each, cells in the order of their left edges.
        EXPECT_TRUE(rows.contains(QStringLiteral(R"(["ГРАД", "12", "7", "", "", "", "", "", "", "", ""])")))
            << rows.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(rows.contains(QStringLiteral(R"(["ВКУПНО", "15", "", "", "", "", "", "", "", "", ""])")));
    }
}

} // namespace
