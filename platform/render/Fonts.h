#pragma once
#include <pango/pango.h>

#include <string>

#include "platform/render/TextLayout.h"

namespace tq::render {

// The one pango context every text field is laid out in. Its font map sees only the fonts our
// fontconfig file lists, and its layouts do not depend on the scale they are drawn at (no
// hinting), so a layout made once can be drawn into any image.
PangoContext* textContext();

// The fontconfig file in use, or empty when it was not found and the fonts folder is used
// directly.
const std::string& fontConfigFile();

// Maps a run's colour (0xRRGGBB) to the colour drawn, as 0xAARRGGBB.
using RunColor = std::uint32_t (*)(std::uint32_t rgb, const void* context);

// A new layout of utf8 in style, runs applied in order over it; wrapWidth > 0 wraps words at
// that width (stage units). Run colours go through mapColor when given (a colour transform).
// The caller owns the result (g_object_unref).
PangoLayout* makeLayout(const std::string& utf8, const TextStyle& style, double wrapWidth,
                        const std::vector<TextRun>& runs = {}, RunColor mapColor = nullptr,
                        const void* colorContext = nullptr);

}  // namespace tq::render
