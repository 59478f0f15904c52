#pragma once

#include "reportdoc/document.h"

#include <string>
#include <string_view>
#include <utility>

// Small helpers shared by the form builders of this folder; not part of the library's interface.
namespace reportdoc::detail {

// Template units are 1/96 inch.
constexpr double fromMm(double mm) {
    return mm * 96.0 / 25.4;
}

inline constexpr Frame NoFrame{};
inline constexpr Frame AllEdges{true, true, true, true};

inline Font face(std::string_view name, int height, bool bold = false) {
    return Font{std::string(name), height, bold};
}

inline Cell makeCell(std::string name, double left, double top, double width, double height, std::string text,
                     std::optional<Font> font, Frame frame, HAlign halign, VAlign valign) {
    Cell c;
    c.name = std::move(name);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.text = std::move(text);
    c.font = std::move(font);
    c.frame = frame;
    c.halign = halign;
    c.valign = valign;
    return c;
}

} // namespace reportdoc::detail
