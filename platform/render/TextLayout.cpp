/*
 * Lays the text out through render::makeLayout, converts its logical extents to stage units and
 * releases the layout.
 */
#include "platform/render/TextLayout.h"

#include <pango/pango.h>

#include "platform/render/Fonts.h"

namespace tq {

TextMetrics measureText(const std::string& utf8, const TextStyle& style, double wrapWidth,
                        const std::vector<TextRun>& runs) {
    // Empty text has zero height and zero lines.
    if (utf8.empty()) return {};
    PangoLayout* layout = render::makeLayout(utf8, style, wrapWidth, runs);
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    TextMetrics metrics;
    // Pango reports sizes in 1/PANGO_SCALE units, hence the division.
    metrics.width = static_cast<double>(logical.width) / PANGO_SCALE;
    metrics.height = static_cast<double>(logical.height) / PANGO_SCALE;
    metrics.lines = pango_layout_get_line_count(layout);
    g_object_unref(layout);
    return metrics;
}

}  // namespace tq
