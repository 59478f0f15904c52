#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace reportdoc {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Thin lines drawn on these edges of a cell.
struct Frame {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    bool operator==(const Frame&) const = default;
};

// A typeface as the forms name it. Height is a negative pixel height at 96 dots per inch
// (-13 is 10 points). "MAC C Swiss", "maC C Swiss" and "MAC C Times" draw their 8-bit texts
// as Macedonian Cyrillic; every other face shows the text as stored.
struct Font {
    std::string face = "Arial";
    int height = -13;
    bool bold = false;
    bool operator==(const Font&) const = default;
};

// How a cell's text is held: as stored in the forms (8-bit, MAC C letters for a MAC C face), or
// as UTF-8 text from the database, whose characters beyond ASCII show as themselves while its
// ASCII letters are drawn as the face draws them.
enum class TextEncoding { Stored, Utf8 };

// A named text cell. Positions and sizes in 1/96 inch from the top-left corner of the page's
// printable area (for cells of the title band, from the band's top-left corner; the band
// stands at the top of the first page's printable area). The text is 8-bit, as stored, with
// lines separated by '\n'; it is always printed literally.
struct Cell {
    std::string name;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    std::string text;
    std::optional<Font> font; // none: the page's default face and height
    Frame frame;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool inTitleBand = false;
    TextEncoding encoding = TextEncoding::Stored;
    bool operator==(const Cell&) const = default;
};

// A4 landscape, 297 x 210 mm; margins in millimetres.
struct Page {
    std::string name; // "Page1", ...
    double marginLeft = 5;
    double marginRight = 5;
    double marginTop = 5;
    double marginBottom = 5;
    Font defaultFont;
    double titleBandHeight = 0; // first page only; 0 when the page has no title band
    std::vector<Cell> cells;
    bool operator==(const Page&) const = default;
};

inline constexpr double PaperWidthMm = 297;
inline constexpr double PaperHeightMm = 210;

// A report document: the template pages with the texts set by the last run. Cells are found
// by name regardless of letter case; cells with an empty name cannot be found. Two cells whose
// names differ only in letter case are a fault of the template: the constructor throws
// std::logic_error.
class Document {
public:
    Document() = default;
    Document(std::string name, std::vector<Page> pages);

    const std::string& name() const { return m_name; }
    const std::vector<Page>& pages() const { return m_pages; }

    // nullptr when the document has no such cell.
    Cell* findCell(std::string_view cellName);
    const Cell* findCell(std::string_view cellName) const;

    // Replaces the whole text of a cell. A name the document does not have is a programming
    // error: throws std::logic_error.
    void setText(std::string_view cellName, std::string text, TextEncoding encoding = TextEncoding::Stored);

    // A fresh copy of the pages with the texts as set, for preview, print and export; what was
    // prepared earlier is not touched and not reused.
    std::vector<Page> prepare() const { return m_pages; }

private:
    void index();
    std::string m_name;
    std::vector<Page> m_pages;
    // lower-cased name -> (page, cell)
    std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> m_index;
};

} // namespace reportdoc
