#pragma once

#include "reportdoc/document.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace formtest {

struct NamedForm {
    std::string name;
    std::function<reportdoc::Document()> make;
};

// The six forms, morbidity first.
const std::vector<NamedForm>& allForms();
const std::vector<NamedForm>& morbidityForms();

struct Located {
    const reportdoc::Cell* cell = nullptr;
    int page = 0; // from 1
};

// Case-insensitive, like the document's own lookup, but also tells the page.
Located locate(const reportdoc::Document& doc, std::string_view name);
// The cell points into the document, which must outlive it.
Located locate(reportdoc::Document&& doc, std::string_view name) = delete;

// The cells of a page that start at this top (within the tolerance), left to right; those of
// the title band or those on the page itself.
std::vector<const reportdoc::Cell*> cellsAt(const reportdoc::Document& doc, int page, double top,
                                            bool inTitleBand = false);

// Printable area of a page in template units.
double printableWidth(const reportdoc::Page& page);
double printableHeight(const reportdoc::Page& page);

inline constexpr double Tolerance = 0.05;

// 1/96 inch from millimetres.
constexpr double mm(double millimetres) {
    return millimetres * 96.0 / 25.4;
}

} // namespace formtest
