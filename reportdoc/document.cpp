/*
 * Keeps a lower-cased name index over the cells of a document's pages, built once by the
 * constructor and used by both lookups and setText. It holds page and cell positions rather than
 * pointers, so it stays right when a document is copied or moved along with its pages.
 */
#include "reportdoc/document.h"

#include "reportdoc/asciicase.h"

#include <stdexcept>

namespace reportdoc {

Document::Document(std::string name, std::vector<Page> pages) : m_name(std::move(name)), m_pages(std::move(pages)) {
    index();
}

void Document::index() {
    m_index.clear();
    for (std::size_t p = 0; p < m_pages.size(); ++p) {
        const auto& cells = m_pages[p].cells;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (cells[c].name.empty())
                continue;
            // emplace leaves an existing entry alone and reports it, so "Total" after "total"
            // throws here instead of hiding the first cell.
            auto [it, inserted] = m_index.emplace(detail::lowerAscii(cells[c].name), std::pair{p, c});
            if (!inserted)
                throw std::logic_error("report document " + m_name + ": cell name " + cells[c].name + " is used twice");
        }
    }
}

Cell* Document::findCell(std::string_view cellName) {
    const auto it = m_index.find(detail::lowerAscii(cellName));
    if (it == m_index.end())
        return nullptr;
    return &m_pages[it->second.first].cells[it->second.second];
}

const Cell* Document::findCell(std::string_view cellName) const {
    const auto it = m_index.find(detail::lowerAscii(cellName));
    if (it == m_index.end())
        return nullptr;
    return &m_pages[it->second.first].cells[it->second.second];
}

void Document::setText(std::string_view cellName, std::string text, TextEncoding encoding) {
    Cell* cell = findCell(cellName);
    if (!cell)
        throw std::logic_error("report document " + m_name + " has no cell named " + std::string(cellName));
    // Text and encoding change together: leaving out the encoding turns a cell that held UTF-8
    // back to Stored.
    cell->text = std::move(text);
    cell->encoding = encoding;
}

} // namespace reportdoc
