/*
 * Derives the list of count cells of a form, with their codes, disaggregation and printed texts,
 * from the form's report template. A morbidity form is expanded as rows, chapters and grand total
 * times the count columns, while a visits form is filtered from the names of its written cells.
 * Both paths end in one table keyed by form name, which is built at the first request and shared
 * by later ones. The codes and default combinations made here identify values in the exchange
 * files, so a change to how they are formed changes what those files refer to.
 */
#include "exchange/countcells.h"

#include "reportdoc/cellheadings.h"
#include "reportdoc/macctext.h"
#include "reportdoc/templates/morbiditycells.h"
#include "reportdoc/templates/templates.h"
#include "reportdoc/templates/visitcells.h"
#include "reports/forms/formfiles.h"

#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>

namespace exchange {

namespace {

using reports::morbidity::MorbidityForm;
using reports::visits::VisitsForm;

// A stored text of the forms' MAC C face as it reads on the form.
QString macC(std::string_view stored) {
    // Converts byte by byte; the cast to unsigned char keeps bytes above 127 from turning negative
    // where char is signed. Runs of blanks in the stored text shrink to one.
    QString text;
    for (const char c : stored)
        text += QChar(reportdoc::macCToUnicode(static_cast<unsigned char>(c)));
    return text.simplified();
}

// A label can mix typefaces, so each piece is decoded by its own face before joining; decoding the
// joined text at once would garble the Latin pieces. The last simplified() removes the double
// blanks that empty pieces leave.
QString printed(std::span<const reports::morbidity::TextPiece> pieces) {
    QStringList texts;
    for (const auto& piece : pieces)
        texts << (piece.face == reports::morbidity::Typeface::MacCSwiss
                      ? macC(piece.text)
                      : QString::fromLatin1(piece.text.data(), static_cast<qsizetype>(piece.text.size())).simplified());
    return texts.join(u' ').simplified();
}

// Joins the headings over a cell in the order headingsOf gives them, for the people who map the
// form.
QString headingsText(const reportdoc::CellHeadings& headings) {
    QStringList texts;
    for (const std::string& heading : headings.columns)
        texts << macC(heading);
    return texts.join(QStringLiteral(" / "));
}

// Reads the column headings once, over the grand total's cells, and reuses them for the cells of
// the other rows. The result runs group rows first, then chapter subtotals, then the grand total,
// with the columns ascending within each row.
std::vector<CountCellDefinition> morbidityCells(MorbidityForm form, const reportdoc::Document& document,
                                                const reportdoc::MorbidityCells& cells) {
    const std::string code = formCode(form) + '_';
    const reports::morbidity::DiagnosisGroupTable& table = reports::morbidity::groupTable(form);
    // The band over each column pair as printed over the grand total's cells; the sex by the
    // column's place in its pair, male first.
    std::map<int, QString> bands;
    std::map<int, QString> headingTexts;
    for (int column = reportdoc::MorbidityCells::FirstCountColumn; column <= cells.lastCountColumn(); ++column) {
        const reportdoc::CellHeadings headings = reportdoc::headingsOf(document, cells.grandTotal(column));
        // A column without headings gets an empty band, and its cells then carry no age group.
        bands[column] = headings.columns.empty() ? QString() : macC(headings.columns.front());
        headingTexts[column] = headingsText(headings);
    }
    std::vector<CountCellDefinition> result;
    // Appends one cell per count column. The element code is the same across the row, so sex and
    // age band tell its cells apart; nameOf gives the cell name for a column.
    const auto addRow = [&](const std::string& element, const QString& rowText, auto nameOf) {
        for (int column = reportdoc::MorbidityCells::FirstCountColumn; column <= cells.lastCountColumn(); ++column) {
            // Counted from the first count column: offsets 0, 2, 4 are male and 1, 3, 5 female.
            const bool female = (column - reportdoc::MorbidityCells::FirstCountColumn) % 2 == 1;
            CountCellDefinition cell;
            cell.name = nameOf(column);
            cell.element = code + element;
            cell.sex = female ? "F" : "M";
            cell.ageGroup = bands[column];
            cell.printedRow = rowText;
            cell.printedColumn = headingTexts[column];
            result.push_back(std::move(cell));
        }
    };
    for (const reports::morbidity::GroupRow& row : table.rows) {
        const QString text =
            QStringLiteral("%1 %2 %3").arg(macC(row.number), printed(row.label), printed(row.codeLabel));
        // The code takes the row's index rather than its printed number, and the same index finds
        // the cell, so code and cell cannot drift apart.
        addRow("row" + std::to_string(row.index), text.simplified(),
               [&](int column) { return cells.count(row.index, column); });
    }
    for (std::size_t c = 0; c < table.chapters.size(); ++c) {
        const reports::morbidity::ChapterRange& chapter = table.chapters[c];
        const QString text =
            QStringLiteral("%1 %2 %3")
                .arg(macC(chapter.caption),
                     // The Roman numeral is printed in a Latin face beside the MAC C caption.
                     QString::fromLatin1(chapter.numeral.data(), static_cast<qsizetype>(chapter.numeral.size())).simplified(),
                     QString::fromLatin1(chapter.codeSpan.data(), static_cast<qsizetype>(chapter.codeSpan.size())));
        // The code counts chapters from 1 while subtotal() counts from 0: the first chapter is
        // "chapter1" and is read with c = 0.
        addRow("chapter" + std::to_string(c + 1), text.simplified(),
               [&](int column) { return cells.subtotal(c, column); });
    }
    addRow("total", QStringLiteral("%1 %2").arg(macC(table.totalLabel), macC(table.totalCodeLabel)).simplified(),
           [&](int column) { return cells.grandTotal(column); });
    return result;
}

bool isNumber(const std::string& text) {
    // The test for empty text is needed because all_of is true for an empty range. Accepting
    // digits alone also keeps std::stoi from meeting text it cannot parse.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number of the column a cell stands in: the number printed in the row of column numbers
// above it, a number printed twice taking the place after its left neighbour's.
int columnNumber(const reportdoc::Document& document, const reportdoc::Cell& target) {
    // The cell's horizontal middle decides which column it belongs to, so edges that do not line
    // up exactly do no harm.
    const double middle = target.left + target.width / 2;
    for (const reportdoc::Page& page : document.pages()) {
        for (const reportdoc::Cell& above : page.cells) {
            // A candidate must hold a number, end above the target with one unit of tolerance, and
            // span the target's middle.
            if (!isNumber(above.text) || above.top + above.height > target.top + 1 || middle < above.left ||
                middle > above.left + above.width)
                continue;
            // Collects the whole row of numbers around the candidate, because the place of a
            // repeated number depends on its left neighbours. Template order need not be reading
            // order, hence the sort by left edge.
            std::vector<const reportdoc::Cell*> numbers;
            for (const reportdoc::Cell& cell : page.cells) {
                if (isNumber(cell.text) && std::abs(cell.top - above.top) < 1)
                    numbers.push_back(&cell);
            }
            std::sort(numbers.begin(), numbers.end(),
                      [](const reportdoc::Cell* a, const reportdoc::Cell* b) { return a->left < b->left; });
            int previous = 0;
            for (const reportdoc::Cell* cell : numbers) {
                // Numbers must rise from left to right: a row printed 1, 2, 2, 4 reads as 1, 2, 3,
                // 4, since the second 2 becomes max(2, 2 + 1) = 3. The candidate is itself in the
                // list, so this loop ends by returning.
                const int number = std::max(std::stoi(cell->text), previous + 1);
                if (cell == &above)
                    return number;
                previous = number;
            }
        }
    }
    throw std::logic_error("a visits form's count cell stands under no column number: " + target.name);
}

// Compares the caption's stored bytes as Latin text, not their MAC C reading. A caption other than
// the two words, an empty one included, counts as both settlements together.
std::string settlementOfRow(const std::string& caption) {
    const QString text = QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())).simplified();
    if (text.compare(QLatin1String("GRAD"), Qt::CaseInsensitive) == 0)
        return "grad";
    if (text.compare(QLatin1String("SELO"), Qt::CaseInsensitive) == 0)
        return "selo";
    return "gradselo";
}

// Keeps the order of the written names and passes over those that are not counts. A count cell
// absent from the template, or without a column number above it, is a mistake in the program's own
// data and so a logic_error.
std::vector<CountCellDefinition> visitsCells(VisitsForm form, const reportdoc::Document& document,
                                             std::span<const std::string_view> written) {
    std::vector<CountCellDefinition> result;
    for (const std::string_view name : written) {
        if (!reports::visits::countCell(form, name))
            continue;
        const reportdoc::Cell* cell = document.findCell(name);
        if (!cell)
            throw std::logic_error("a visits form's count cell is missing from its template: " + std::string(name));
        const reportdoc::CellHeadings headings = reportdoc::headingsOf(document, name);
        CountCellDefinition definition;
        definition.name = std::string(name);
        definition.element = formCode(form) + "_col" + std::to_string(columnNumber(document, *cell));
        definition.settlement = settlementOfRow(headings.row);
        definition.printedRow = macC(headings.row);
        definition.printedColumn = headingsText(headings);
        result.push_back(std::move(definition));
    }
    return result;
}

// Pairs each form with its template and cell list. The first switch returns for the morbidity
// forms it names; std::get would throw for a variant holding anything but a visits form.
std::vector<CountCellDefinition> definitionsOf(const reports::forms::FormId& form) {
    if (const auto* m = std::get_if<MorbidityForm>(&form)) {
        switch (*m) {
        case MorbidityForm::Deca:
            return morbidityCells(*m, reportdoc::frxDeca(), reportdoc::frxDecaCells());
        case MorbidityForm::Mladina:
            return morbidityCells(*m, reportdoc::frxMladina(), reportdoc::frxMladinaCells());
        case MorbidityForm::PolDeca:
            return morbidityCells(*m, reportdoc::frxDeca1(), reportdoc::frxDeca1Cells());
        }
    }
    const VisitsForm v = std::get<VisitsForm>(form);
    switch (v) {
    case VisitsForm::PosetaOrdinacija:
        return visitsCells(v, reportdoc::frxPosetaOrdinacija(), reportdoc::frxPosetaOrdinacijaWrittenCells());
    case VisitsForm::PosetaMladina:
        return visitsCells(v, reportdoc::frxPosetaMladina(), reportdoc::frxPosetaMladinaWrittenCells());
    case VisitsForm::PosetaDeca:
        return visitsCells(v, reportdoc::frxPosetaDeca(), reportdoc::frxPosetaDecaWrittenCells());
    }
    throw std::logic_error("unknown form");
}

} // namespace

const std::vector<CountCellDefinition>& countCells(const reports::forms::FormId& form) {
    // Worked out once per form from its template: the forms are constant data of the program.
    static const std::map<std::string_view, std::vector<CountCellDefinition>> all = [] {
        // The keys are views, so the names formName returns have to outlive the table.
        // Initialisation of a local static is thread-safe, and if it throws, the next call tries
        // again.
        std::map<std::string_view, std::vector<CountCellDefinition>> forms;
        for (const MorbidityForm f : reports::morbidity::AllMorbidityForms)
            forms[reports::forms::formName(f)] = definitionsOf(f);
        for (const VisitsForm f : reports::visits::AllVisitsForms)
            forms[reports::forms::formName(f)] = definitionsOf(f);
        return forms;
    }();
    // The reference points into the static table and stays valid while the program runs; at()
    // throws for a name that is not in it.
    return all.at(reports::forms::formName(form));
}

QString defaultCategoryOptionCombo(const CountCellDefinition& cell) {
    // The order of the parts is part of the identifier: "M, 25-34 г." and "25-34 г., M" would be
    // different combinations.
    QStringList values;
    if (!cell.sex.empty())
        values << QString::fromLatin1(cell.sex);
    if (!cell.ageGroup.isEmpty())
        values << cell.ageGroup;
    if (!cell.settlement.empty())
        values << QString::fromLatin1(cell.settlement);
    return values.join(QStringLiteral(", "));
}

std::string settlementCode(data::Settlement settlement) {
    return std::string(reports::forms::settlementName(settlement));
}

std::string formCode(const reports::forms::FormId& form) {
    std::string code;
    // Set at the start and after each hyphen: "visits-school" takes the v, skips to the hyphen,
    // then takes the s, giving "VS".
    bool partStarts = true;
    for (const char c : reports::forms::formName(form)) {
        if (partStarts)
            code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        partStarts = c == '-';
    }
    return code;
}

QString defaultAttributeOptionCombo(data::Settlement settlement) {
    return QStringLiteral("settlement_") + QString::fromStdString(settlementCode(settlement));
}

} // namespace exchange
