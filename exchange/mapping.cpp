/*
 * Turns a semicolon-separated mapping file into lookups from a form's count cells and settlements
 * to DHIS2 identifiers, and writes the template such a file starts from. Reading goes line by line
 * first, collecting identifiers and refusing bad lines, then checks the form as a whole, defaults
 * included, since a clash can come from a line that is fine by itself. identityOf and
 * attributeOptionComboOf lay the mapping over the readable defaults, and both the whole-form
 * checks and checkDistinct go through them, so what is checked is what those functions give
 * callers. A mapping is checked against one form; checkDistinct then compares several forms
 * exported together.
 */
#include "exchange/mapping.h"

#include "exchange/exchangeerror.h"
#include "reports/forms/formfiles.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace exchange {

namespace {

// The order here is the order of the settlement lines in the template and of the comparison of
// attribute option combinations in read.
constexpr std::array AllSettlements = {data::Settlement::Grad, data::Settlement::Selo, data::Settlement::GradSelo};

// DHIS2 keeps codes of at most 50 characters.
constexpr qsizetype LongestIdentifier = 50;

std::string lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, so each char passes through
    // unsigned char first; a byte of a UTF-8 letter may be negative as a plain char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The name of a settlement's line: "settlement:grad".
std::string settlementLine(data::Settlement settlement) {
    return "settlement:" + settlementCode(settlement);
}

// The fields of one line: separated by ';', a field in double quotes may hold ';' and "" for ".
QStringList fieldsOf(const QString& line) {
    // Walks the line once with one flag for being inside quotes. For example, a;"b;c"; gives three
    // fields: a, b;c and an empty one. The line is already cut at its line break, so a quoted
    // field cannot run on to the next line, and spaces at a field's ends are trimmed even when
    // they were inside the quotes.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // This test must come before the one for a closing quote: "a""b" would otherwise close
            // at the second quote. Skipping the pair's second character keeps it from being read
            // again, and the field comes out as a"b.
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
            fields << field.trimmed();
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no separator after it, so it is added here. The list therefore has at
    // least one field, an empty one for an empty line.
    fields << field.trimmed();
    return fields;
}

// A field as written in the mapping file: quoted when it holds a separator or a quote.
QString csvField(const QString& text) {
    if (!text.contains(u';') && !text.contains(u'"'))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added, or the outer ones would be doubled
    // too. The text 5"6 becomes "5""6", which fieldsOf turns back into 5"6.
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

bool hasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString formText(const reports::forms::FormId& form) {
    return QString::fromLatin1(reports::forms::formName(form));
}

} // namespace

bool isDhis2Uid(const QString& identifier) {
    if (identifier.size() != 11)
        return false;
    // Compares with the ASCII ranges rather than asking Unicode for letters, so Cyrillic letters
    // do not pass. Only the shape is tested: a code that happens to be 11 ASCII letters counts as
    // a UID.
    const auto letter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    return letter(identifier[0]) &&
           std::all_of(identifier.begin(), identifier.end(), [&](QChar c) { return letter(c) || (c >= u'0' && c <= u'9'); });
}

CellIdentity identityOf(const CountCellDefinition& cell, const Mapping* mapping) {
    CellIdentity identity{QString::fromLatin1(cell.element), defaultCategoryOptionCombo(cell), false, 0};
    if (const Mapping::Cell* mapped = mapping ? mapping->cell(cell.name) : nullptr) {
        identity.line = mapped->line;
        if (!mapped->dataElement.isEmpty())
            identity.dataElement = mapped->dataElement;
        if (!mapped->categoryOptionCombo.isEmpty()) {
            identity.categoryOptionCombo = mapped->categoryOptionCombo;
            identity.comboMapped = true;
        }
    }
    return identity;
}

QString attributeOptionComboOf(const reports::forms::FormId& form, data::Settlement settlement,
                               const Mapping* mapping) {
    // Decided before the mapping is looked at, so a visits form gets an empty combination whatever
    // mapping is passed.
    if (!std::holds_alternative<reports::morbidity::MorbidityForm>(form))
        return {};
    // read stores a settlement only when its combination is not empty, so a found entry can be
    // returned without another test.
    if (const Mapping::Settlement* mapped = mapping ? mapping->settlement(settlement) : nullptr)
        return mapped->attributeOptionCombo;
    return defaultAttributeOptionCombo(settlement);
}

Mapping Mapping::read(const QByteArray& content, const reports::forms::FormId& form, const QString& fileName) {
    // Builds the exception without throwing it, so that the throw stands at each place that
    // refuses and the end of the flow is visible there.
    const auto refuse = [&](int line, const QString& why) {
        return ExchangeError(tr("%1, line %2: %3").arg(fileName).arg(line).arg(why));
    };
    // Stateless makes a sequence cut off at the end of the content an error instead of something
    // held back for a next call. The decoding happens when the result becomes a QString, so
    // hasError must be asked after that.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(content);
    if (utf8.hasError()) {
        const qsizetype bad = text.indexOf(QChar(QChar::ReplacementCharacter));
        const int line = static_cast<int>(text.left(std::max<qsizetype>(bad, 0)).count(u'\n')) + 1;
        throw refuse(line, tr("the file is not UTF-8 text. Save it from the spreadsheet as \"CSV UTF-8\"."));
    }
    // A byte-order mark left in place would become part of the first column's name, and that
    // column would not be found.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(u'\n');

    const QStringList header = fieldsOf(lines.value(0).remove(u'\r'));
    // Columns are found by name, in any order and letter case; the first match wins and -1 stands
    // for a column that is absent.
    const auto column = [&](const char* name) {
        for (qsizetype i = 0; i < header.size(); ++i) {
            if (header[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        }
        return qsizetype(-1);
    };
    const qsizetype formColumn = column("form");
    const qsizetype cellColumn = column("cell");
    const qsizetype elementColumn = column("dataElement");
    const qsizetype comboColumn = column("categoryOptionCombo");
    const qsizetype attributeColumn = column("attributeOptionCombo");
    const qsizetype orgUnitColumn = column("orgUnit");
    const qsizetype dataSetColumn = column("dataSet");
    if (cellColumn < 0 || elementColumn < 0 || comboColumn < 0)
        throw refuse(1, tr("the first line names the columns, separated by ';': cell;dataElement;categoryOptionCombo "
                           "(and optionally form, attributeOptionCombo, orgUnit and dataSet)."));

    const bool morbidity = std::holds_alternative<reports::morbidity::MorbidityForm>(form);
    const std::vector<CountCellDefinition>& cells = countCells(form);
    std::map<std::string, const CountCellDefinition*> byName;
    for (const CountCellDefinition& cell : cells)
        byName[lower(cell.name)] = &cell;
    // Stays empty on a visits form, so a settlement line there matches neither map and is refused
    // as an unknown cell.
    std::map<std::string, data::Settlement> settlementsByName;
    if (morbidity) {
        for (const data::Settlement s : AllSettlements)
            settlementsByName[settlementLine(s)] = s;
    }

    Mapping mapping;
    mapping.m_fileName = fileName;
    mapping.m_namesForms = formColumn >= 0;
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
    const auto identifier = [&](const QStringList& fields, qsizetype index, int line) {
        // An absent column and a line with too few fields both read as empty, which means the
        // default.
        const QString value = index >= 0 ? fields.value(index) : QString();
        if (hasControlCharacter(value))
            throw refuse(line, tr("the identifier '%1' holds a control character.").arg(value.simplified()));
        if (value.size() > LongestIdentifier)
            throw refuse(line, tr("the identifier '%1' is longer than the 50 characters DHIS2 keeps.").arg(value));
        return value;
    };
    int orgUnitFirst = 0;
    int dataSetFirst = 0;
    std::map<std::string, int> named; // every name the file maps, identifiers or not, by its line
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int line = static_cast<int>(i + 1);
        QString raw = lines[i];
        raw.remove(u'\r');
        const QStringList fields = fieldsOf(raw);
        // Skips blank lines, among them the empty piece after a final line break, and rows of bare
        // separators that a spreadsheet may leave.
        if (std::all_of(fields.begin(), fields.end(), [](const QString& f) { return f.isEmpty(); }))
            continue;
        // One institution: its organisation unit is the same on every line of the file.
        single(mapping.m_orgUnit, orgUnitFirst, identifier(fields, orgUnitColumn, line), line, "orgUnit");
        // The orgUnit was compared before this filter, so it must agree even on the lines of other
        // forms.
        if (formColumn >= 0) {
            const QString lineForm = fields.value(formColumn);
            const std::optional<reports::forms::FormId> lineFormId =
                reports::forms::formNamed(lineForm.toStdString());
            // An unknown form is refused rather than skipped as another form's line; a misspelt
            // name would otherwise lose its identifiers unnoticed.
            if (!lineFormId)
                throw refuse(line, tr("'%1' is not a form; the form column names one of morbidity-general, "
                                      "morbidity-school, morbidity-children, visits-general, visits-school, "
                                      "visits-children.")
                                       .arg(lineForm));
            // Leaves before the cell name is looked at: other forms' cells are not checked here,
            // and a cell name may recur under each form.
            if (reports::forms::formName(*lineFormId) != reports::forms::formName(form))
                continue;
        }
        const QString name = fields.value(cellColumn);
        const std::string key = lower(name.toStdString());
        if (const auto earlier = named.find(key); earlier != named.end())
            throw refuse(line, tr("the cell %1 is mapped already on line %2.").arg(name).arg(earlier->second));
        const auto settlement = settlementsByName.find(key);
        const auto found = byName.find(key);
        if (settlement == settlementsByName.end() && found == byName.end())
            throw refuse(line, tr("the form %1 has no count cell '%2' (izvestai mapping-template lists its cells).")
                                   .arg(formText(form), name));
        // Recorded even when the line gives no identifiers, so a cell repeated on a second line is
        // refused although the first left it at its defaults.
        named[key] = line;
        // Comes after the form filter, unlike orgUnit, so each form in a shared file may have a
        // data set of its own.
        single(mapping.m_dataSet, dataSetFirst, identifier(fields, dataSetColumn, line), line, "dataSet");
        const QString element = identifier(fields, elementColumn, line);
        const QString combo = identifier(fields, comboColumn, line);
        const QString attribute = identifier(fields, attributeColumn, line);
        if (settlement != settlementsByName.end()) {
            if (!element.isEmpty() || !combo.isEmpty())
                throw refuse(line, tr("a settlement's line gives only its attributeOptionCombo."));
            // An empty combination makes no entry, and the settlement keeps its default.
            if (!attribute.isEmpty())
                mapping.m_settlements[settlement->second] = {attribute, line};
            continue;
        }
        if (!attribute.isEmpty())
            throw refuse(line, tr("the attributeOptionCombo belongs on the lines of the settlements "
                                  "(settlement:grad, settlement:selo, settlement:gradselo), not on a cell's."));
        if (!element.isEmpty() || !combo.isEmpty())
            mapping.m_cells[found->first] = {element, combo, line};
    }

    // Every count must keep an identity of its own: a pair that two cells would share is
    // refused at the later line that makes it.
    const auto where = [&](const std::string& cell, int line) {
        return line > 0 ? tr("the cell %1 of line %2").arg(QString::fromStdString(cell)).arg(line)
                        : tr("the cell %1 by default").arg(QString::fromStdString(cell));
    };
    std::map<std::pair<QString, QString>, std::pair<std::string, int>> identities;
    std::vector<std::pair<CellIdentity, const CountCellDefinition*>> ordered;
    for (const CountCellDefinition& cell : cells)
        ordered.emplace_back(identityOf(cell, &mapping), &cell);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first.line < b.first.line; });
    for (const auto& [identity, cell] : ordered) {
        const auto [at, added] = identities.try_emplace({identity.dataElement, identity.categoryOptionCombo},
                                                        cell->name, identity.line);
        if (!added)
            throw refuse(identity.line, tr("dataElement '%1' with categoryOptionCombo '%2' is given to %3 already.")
                                            .arg(identity.dataElement, identity.categoryOptionCombo,
                                                 where(at->second.first, at->second.second)));
    }

    // The three settlements of a morbidity form are told apart by their attribute option
    // combinations: one for two would make a run of one overwrite the other's numbers.
    std::map<QString, std::pair<data::Settlement, int>> attributes;
    if (morbidity) {
        for (const data::Settlement s : AllSettlements) {
            const Settlement* mapped = mapping.settlement(s);
            // Compares the combinations in effect, so a mapped one that equals another
            // settlement's default is caught too.
            const QString aoc = attributeOptionComboOf(form, s, &mapping);
            const auto [at, added] = attributes.try_emplace(aoc, s, mapped ? mapped->line : 0);
            if (!added)
                throw refuse(std::max(mapped ? mapped->line : 0, at->second.second),
                             tr("the attributeOptionCombo '%1' is given to %2 and to %3; each settlement needs "
                                "one of its own.")
                                 .arg(aoc, QString::fromStdString(settlementLine(at->second.first)),
                                      QString::fromStdString(settlementLine(s))));
        }
    }

    // DHIS2 reads all the data elements of a file with one scheme, and all its category and
    // attribute option combinations with another: UIDs and codes cannot be mixed within either.
    struct Scheme {
        QString value;
        QString owner;
        int line = 0;
    };
    const auto checkScheme = [&](const std::vector<Scheme>& values, const QString& kind) {
        const auto uid = std::find_if(values.begin(), values.end(), [](const Scheme& s) { return isDhis2Uid(s.value); });
        const auto code =
            std::find_if(values.begin(), values.end(), [](const Scheme& s) { return !isDhis2Uid(s.value); });
        // One UID and one code are enough to prove a mix; if either is missing, the values are all
        // of one kind.
        if (uid == values.end() || code == values.end())
            return;
        const Scheme& later = uid->line > code->line ? *uid : *code;
        throw refuse(later.line,
                     tr("%1 '%2' (%3) is a DHIS2 UID and '%4' (%5) is a code; DHIS2 reads all the %6 of a file one "
                        "way, so give UIDs to all of them or codes to all of them.")
                         .arg(kind, uid->value, uid->owner, code->value, code->owner, kind));
    };
    std::vector<Scheme> elements;
    std::vector<Scheme> combos;
    // Defaults go in beside the mapped identifiers, so giving UIDs to some cells while others keep
    // defaults that are codes is refused as a mix.
    for (const auto& [identity, cell] : ordered) {
        const QString owner = where(cell->name, identity.line);
        elements.push_back({identity.dataElement, owner, identity.line});
        combos.push_back({identity.categoryOptionCombo, owner, identity.line});
    }
    for (const auto& [aoc, settlement] : attributes)
        combos.push_back({aoc, QString::fromStdString(settlementLine(settlement.first)), settlement.second});
    checkScheme(elements, QStringLiteral("dataElement"));
    checkScheme(combos, QStringLiteral("categoryOptionCombo"));
    return mapping;
}

Mapping Mapping::readFile(const QString& path, const reports::forms::FormId& form) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ExchangeError(tr("Could not read the mapping file %1: %2").arg(path, file.errorString()));
    // The path serves as the file name, so refusals about a line and later messages of
    // checkDistinct name it.
    return read(file.readAll(), form, path);
}

const Mapping::Cell* Mapping::cell(const std::string& name) const {
    // The result points into the map and lives no longer than the Mapping.
    const auto found = m_cells.find(lower(name));
    return found == m_cells.end() ? nullptr : &found->second;
}

const Mapping::Settlement* Mapping::settlement(data::Settlement settlement) const {
    const auto found = m_settlements.find(settlement);
    return found == m_settlements.end() ? nullptr : &found->second;
}

void checkDistinct(const std::vector<MappedForm>& forms, data::Settlement settlement) {
    struct Owner {
        const MappedForm* form;
        std::string cell;
        int line;
    };
    const auto describe = [](const Owner& owner) {
        const QString form = formText(owner.form->form);
        const QString cell = QString::fromStdString(owner.cell);
        // A line above 0 comes only from a mapping entry, so the form's mapping is not null here.
        if (owner.line > 0)
            return Mapping::tr("%1 %2 (%3, line %4)").arg(form, cell, owner.form->mapping->fileName()).arg(owner.line);
        return Mapping::tr("%1 %2 (by default)").arg(form, cell);
    };
    // Keeps the first cell seen under each identity. The combination is part of the key, so a
    // visits form, whose combination is empty, can clash with a morbidity form only if that form's
    // is empty too.
    std::map<std::array<QString, 3>, Owner> identities;
    for (const MappedForm& mapped : forms) {
        const QString aoc = attributeOptionComboOf(mapped.form, settlement, mapped.mapping);
        for (const CountCellDefinition& cell : countCells(mapped.form)) {
            const CellIdentity identity = identityOf(cell, mapped.mapping);
            const Owner owner{&mapped, cell.name, identity.line};
            const auto [at, added] =
                identities.try_emplace({identity.dataElement, identity.categoryOptionCombo, aoc}, owner);
            // Clashes inside one form are passed over here, since read compares a form's own
            // cells; the same form listed twice therefore does not clash with itself.
            if (!added && reports::forms::formName(at->second.form->form) != reports::forms::formName(mapped.form))
                throw ExchangeError(Mapping::tr("DHIS2 would store %1 and %2 as one number: both are dataElement "
                                                "'%3' with categoryOptionCombo '%4'%5. Give one of them identifiers "
                                                "of its own in the mapping.")
                                        .arg(describe(at->second), describe(owner), identity.dataElement,
                                             identity.categoryOptionCombo,
                                             aoc.isEmpty() ? QString()
                                                           : Mapping::tr(" and attributeOptionCombo '%1'").arg(aoc)));
        }
    }
}

QByteArray mappingTemplate(const reports::forms::FormId& form, bool withHeader) {
    QString text;
    if (withHeader)
        text = QStringLiteral("form;cell;dataElement;categoryOptionCombo;attributeOptionCombo;orgUnit;dataSet;"
                              "row;column;sex;ageGroup;settlement;defaultDataElement;defaultCategoryOptionCombo;"
                              "defaultAttributeOptionCombo\n");
    const QString name = formText(form);
    if (std::holds_alternative<reports::morbidity::MorbidityForm>(form)) {
        for (const data::Settlement s : AllSettlements) {
            // The 15 fields follow the header's order: 11 is the settlement column and 14
            // defaultAttributeOptionCombo. A change to the header must be matched here and in the
            // cell lines below.
            QStringList fields(15);
            fields[0] = name;
            fields[1] = QString::fromStdString(settlementLine(s));
            fields[11] = QString::fromStdString(settlementCode(s));
            fields[14] = defaultAttributeOptionCombo(s);
            text += fields.join(u';') + u'\n';
        }
    }
    for (const CountCellDefinition& cell : countCells(form)) {
        // The five empty fields are the columns to fill in, dataElement to dataSet. read looks up
        // none of the columns from row onwards, so those only inform the person filling in the
        // file. Printed texts and the default combination go through csvField because a ';' in
        // them would shift the columns after it.
        const QStringList fields = {name,
                                    QString::fromLatin1(cell.name),
                                    {},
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
                                    csvField(defaultCategoryOptionCombo(cell)),
                                    {}};
        text += fields.join(u';') + u'\n';
    }
    return text.toUtf8();
}

} // namespace exchange
