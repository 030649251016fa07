#pragma once
#include <cstdint>
#include <string>

namespace tq {

enum class TextAlign { Left, Center, Right, Justify };

// How a text field's text is set. Korean text is drawn in NanumGothic through the project's
// own font configuration, so pictures do not depend on the machine's other fonts.
struct TextStyle {
    std::string font = "NanumGothic";
    double size = 12;          // in stage units (pixels at scale 1)
    bool bold = false;
    std::uint32_t color = 0x000000;  // 0xRRGGBB
    TextAlign align = TextAlign::Left;
    bool multiline = false;
    bool wordWrap = false;
    double leading = 0;        // extra space between lines
    double letterSpacing = 0;

    bool operator==(const TextStyle&) const = default;
};

struct TextMetrics {
    double width = 0;   // width of the widest line
    double height = 0;  // height of all lines
    int lines = 0;
};

// Measures text as the renderer will draw it. wrapWidth <= 0 means no wrapping.
TextMetrics measureText(const std::string& utf8, const TextStyle& style, double wrapWidth);

}  // namespace tq
