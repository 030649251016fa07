#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// A change of format over part of a text: what it sets overrides the field's own style there.
struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<std::uint32_t> color;  // 0xRRGGBB
    std::optional<bool> bold;

    bool operator==(const TextFormat&) const = default;
};

// A format over the characters [begin, end) of a text (character indexes, not bytes).
struct TextRun {
    int begin = 0;
    int end = 0;
    TextFormat format;

    bool operator==(const TextRun&) const = default;
};

struct TextMetrics {
    double width = 0;   // width of the widest line
    double height = 0;  // height of all lines
    int lines = 0;
};

// Measures text as the renderer will draw it, runs applied in order over the style.
// wrapWidth <= 0 means no wrapping.
TextMetrics measureText(const std::string& utf8, const TextStyle& style, double wrapWidth,
                        const std::vector<TextRun>& runs = {});

}  // namespace tq
