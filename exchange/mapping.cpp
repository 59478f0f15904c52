#include "exchange/mapping.h"

#include "exchange/countcells.h"
#include "exchange/exchangeerror.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <map>
#include <set>

namespace exchange {

namespace {

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The fields of one line: separated by ';', a field in double quotes may hold ';' and "" for ".
QStringList fieldsOf(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            fields << field.simplified();
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field.simplified();
    return fields;
}

// A field as written in the mapping file: quoted when it holds a separator or a quote.
QString csvField(const QString& text) {
    if (!text.contains(u';') && !text.contains(u'"'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

Mapping Mapping::read(const QByteArray& content, const reports::forms::FormId& form, const QString& fileName) {
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(u'\n');
    const auto refuse = [&](int line, const QString& why) {
        return ExchangeError(tr("%1, line %2: %3").arg(fileName).arg(line).arg(why));
    };

    const QStringList header = fieldsOf(lines.value(0).remove(u'\r'));
    const auto column = [&](const char* name) {
        for (qsizetype i = 0; i < header.size(); ++i) {
            if (header[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        }
        return qsizetype(-1);
    };
    const qsizetype cellColumn = column("cell");
    const qsizetype elementColumn = column("dataElement");
    const qsizetype comboColumn = column("categoryOptionCombo");
    const qsizetype orgUnitColumn = column("orgUnit");
    const qsizetype dataSetColumn = column("dataSet");
    if (cellColumn < 0 || elementColumn < 0 || comboColumn < 0)
        throw refuse(1, tr("the first line names the columns, separated by ';': cell;dataElement;categoryOptionCombo "
                           "(and optionally orgUnit and dataSet)."));

    const std::vector<CountCellDefinition>& cells = countCells(form);
    std::map<std::string, const CountCellDefinition*> byName;
    for (const CountCellDefinition& cell : cells)
        byName[lower(cell.name)] = &cell;

    Mapping mapping;
    const auto single = [&](QString& kept, int& keptLine, const QString& value, int line, const char* name) {
        if (value.isEmpty())
            return;
        if (!kept.isEmpty() && kept != value)
            throw refuse(line, tr("%1 '%2' differs from '%3' of line %4; a form has one.")
                                   .arg(QLatin1String(name), value, kept)
                                   .arg(keptLine));
        if (kept.isEmpty())
            keptLine = line;
        kept = value;
    };
    int orgUnitFirst = 0;
    int dataSetFirst = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int line = static_cast<int>(i + 1);
        QString raw = lines[i];
        raw.remove(u'\r');
        if (raw.trimmed().isEmpty())
            continue;
        const QStringList fields = fieldsOf(raw);
        const QString name = fields.value(cellColumn);
        const auto found = byName.find(lower(name.toStdString()));
        if (found == byName.end())
            throw refuse(line,
                         tr("the form has no count cell '%1' (izvestai mapping-template lists its cells).").arg(name));
        if (const auto earlier = mapping.m_cells.find(found->first); earlier != mapping.m_cells.end())
            throw refuse(line, tr("the cell %1 is mapped already on line %2.").arg(name).arg(earlier->second.line));
        if (orgUnitColumn >= 0)
            single(mapping.m_orgUnit, orgUnitFirst, fields.value(orgUnitColumn), line, "orgUnit");
        if (dataSetColumn >= 0)
            single(mapping.m_dataSet, dataSetFirst, fields.value(dataSetColumn), line, "dataSet");
        const Cell cell{fields.value(elementColumn), fields.value(comboColumn), line};
        if (!cell.dataElement.isEmpty() || !cell.categoryOptionCombo.isEmpty())
            mapping.m_cells[found->first] = cell;
    }

    // Every count must keep an identity of its own: a pair that two cells would share is
    // refused at the later line that makes it.
    std::map<std::pair<QString, QString>, std::pair<std::string, int>> identities;
    std::vector<std::pair<int, const CountCellDefinition*>> ordered;
    for (const CountCellDefinition& cell : cells) {
        const Cell* mapped = mapping.cell(cell.name);
        ordered.emplace_back(mapped ? mapped->line : 0, &cell);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [line, cell] : ordered) {
        const Cell* mapped = mapping.cell(cell->name);
        QString element = QString::fromLatin1(cell->element);
        QString combo = defaultCategoryOptionCombo(*cell);
        if (mapped && !mapped->dataElement.isEmpty())
            element = mapped->dataElement;
        if (mapped && !mapped->categoryOptionCombo.isEmpty())
            combo = mapped->categoryOptionCombo;
        const auto [at, added] = identities.try_emplace({element, combo}, cell->name, line);
        if (!added) {
            const QString other =
                at->second.second > 0
                    ? tr("the cell %1 of line %2").arg(QString::fromStdString(at->second.first)).arg(at->second.second)
                    : tr("the cell %1 by default").arg(QString::fromStdString(at->second.first));
            throw refuse(line, tr("dataElement '%1' with categoryOptionCombo '%2' is given to %3 already.")
                                   .arg(element, combo, other));
        }
    }
    return mapping;
}

Mapping Mapping::readFile(const QString& path, const reports::forms::FormId& form) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ExchangeError(tr("Could not read the mapping file %1: %2").arg(path, file.errorString()));
    return read(file.readAll(), form, path);
}

const Mapping::Cell* Mapping::cell(const std::string& name) const {
    const auto found = m_cells.find(lower(name));
    return found == m_cells.end() ? nullptr : &found->second;
}

QByteArray mappingTemplate(const reports::forms::FormId& form) {
    QString text = QStringLiteral("cell;dataElement;categoryOptionCombo;orgUnit;dataSet;"
                                  "row;column;sex;ageGroup;settlement;defaultDataElement;defaultCategoryOptionCombo\n");
    for (const CountCellDefinition& cell : countCells(form)) {
        const QStringList fields = {QString::fromLatin1(cell.name),
                                    {},
                                    {},
                                    {},
                                    {},
                                    csvField(cell.printedRow),
                                    csvField(cell.printedColumn),
                                    QString::fromLatin1(cell.sex),
                                    csvField(cell.ageGroup),
                                    QString::fromLatin1(cell.settlement),
                                    QString::fromLatin1(cell.element),
                                    csvField(defaultCategoryOptionCombo(cell))};
        text += fields.join(u';') + u'\n';
    }
    return text.toUtf8();
}

} // namespace exchange
