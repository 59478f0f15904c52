/*
 * Builds the lists of forms that tests run over and finds cells in a finished document, by name or
 * by position. locate walks the pages for a name and counts its page from 1, so that number can go
 * straight to cellsAt to get the row the cell stands in. Both hand out pointers into the document,
 * which has to stay alive while they are used.
 */
#include "formsupport.h"

#include "reportdoc/templates/templates.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace formtest {

namespace {

// The casts are needed because tolower on a negative char is undefined.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

const std::vector<NamedForm>& morbidityForms() {
    static const std::vector<NamedForm> forms = {
        {"frxDeca", reportdoc::frxDeca},
        {"frxMladina", reportdoc::frxMladina},
        {"frxDeca1", reportdoc::frxDeca1},
    };
    return forms;
}

const std::vector<NamedForm>& allForms() {
    static const std::vector<NamedForm> forms = [] {
        std::vector<NamedForm> all = morbidityForms();
        all.push_back({"frxPosetaOrdinacija", reportdoc::frxPosetaOrdinacija});
        all.push_back({"frxPosetaMladina", reportdoc::frxPosetaMladina});
        all.push_back({"frxPosetaDeca", reportdoc::frxPosetaDeca});
        return all;
    }();
    return forms;
}

Located locate(const reportdoc::Document& doc, std::string_view name) {
    // The first match in page order wins; without one the result is a null cell and page 0.
    for (std::size_t p = 0; p < doc.pages().size(); ++p)
        for (const reportdoc::Cell& cell : doc.pages()[p].cells)
            if (sameName(cell.name, name))
                return {&cell, static_cast<int>(p) + 1};
    return {};
}

// Page 0 throws std::out_of_range too, as -1 becomes a huge index.
std::vector<const reportdoc::Cell*> cellsAt(const reportdoc::Document& doc, int page, double top, bool inTitleBand) {
    std::vector<const reportdoc::Cell*> cells;
    for (const reportdoc::Cell& cell : doc.pages().at(static_cast<std::size_t>(page - 1)).cells)
        if (cell.inTitleBand == inTitleBand && std::abs(cell.top - top) < Tolerance)
            cells.push_back(&cell);
    std::sort(cells.begin(), cells.end(),
              [](const reportdoc::Cell* a, const reportdoc::Cell* b) { return a->left < b->left; });
    return cells;
}

double printableWidth(const reportdoc::Page& page) {
    // 25.4 mm make 96 units.
    return (reportdoc::PaperWidthMm - page.marginLeft - page.marginRight) * 96.0 / 25.4;
}

double printableHeight(const reportdoc::Page& page) {
    return (reportdoc::PaperHeightMm - page.marginTop - page.marginBottom) * 96.0 / 25.4;
}

} // namespace formtest
