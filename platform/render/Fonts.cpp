/*
 * Builds pango layouts for styled text, all in one shared context that is made on first use. That
 * first use looks for a fontconfig file, loads it (or a fixed fonts folder) into a configuration
 * of its own, gives that to a cairo font map and turns hinting off. makeLayout then puts the base
 * style on a new layout and lays attributes over it: letter spacing, the runs in order, and ranges
 * that keep words whole. Runs count characters while pango counts bytes, so positions are
 * converted against the same repaired UTF-8 text the layout holds.
 */
#include "platform/render/Fonts.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/app/Console.h"

namespace tq::render {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFontsFolder = "/usr/share/fonts/truetype/nanum";

// The build's tree keeps the file at share/fonts/fonts.conf, beside lib/ where this library is;
// an installed application at share/tallyquest/fonts.conf beside bin/.
std::string findFontConfigFile() {
    // The order is the priority: the first candidate that exists as a regular file wins. A set
    // TQ_INSTALL_DIR without the file does not end the search.
    std::vector<fs::path> candidates;
    if (const char* dir = std::getenv("TQ_INSTALL_DIR"); dir && *dir)
        candidates.push_back(fs::path(dir) / "share/fonts/fonts.conf");
    Dl_info info{};
    // dladdr names the binary this function was loaded from, so /a/lib/x.so leads to
    // /a/share/fonts/fonts.conf. A path that cannot be resolved only drops its candidate, since
    // the error code overload does not throw.
    if (dladdr(reinterpret_cast<void*>(&findFontConfigFile), &info) && info.dli_fname) {
        std::error_code ec;
        fs::path lib = fs::canonical(info.dli_fname, ec);
        if (!ec) candidates.push_back(lib.parent_path().parent_path() / "share/fonts/fonts.conf");
    }
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (!ec) {
        // Installed under a prefix: bin/tallyquest and share/tallyquest/fonts.conf.
        candidates.push_back(exe.parent_path().parent_path() / "share/tallyquest/fonts.conf");
        candidates.push_back(exe.parent_path().parent_path() / "share/fonts/fonts.conf");
    }
    for (const auto& path : candidates)
        if (fs::is_regular_file(path, ec)) return path.string();
    return {};
}

// The caller owns the result, which is returned even when loading failed; text is then laid out
// with whatever fonts it holds. A fresh configuration starts empty, so the system's fonts come in
// only if the file lists them.
FcConfig* makeFontConfig(const std::string& file) {
    FcConfig* config = FcConfigCreate();
    bool ok = file.empty()
                  ? FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(kFontsFolder))
                  : FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue);
    // Parsing the file only records its font folders; this step scans them.
    if (ok) ok = FcConfigBuildFonts(config);
    if (!ok) tq::trace("fonts: could not load " + (file.empty() ? std::string(kFontsFolder) : file));
    return config;
}

struct TextSetup {
    std::string file;
    PangoContext* context = nullptr;

    TextSetup() {
        file = findFontConfigFile();
        if (file.empty()) tq::trace(std::string("fonts: fonts.conf not found, using ") + kFontsFolder);
        FcConfig* config = makeFontConfig(file);
        PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        // Must come before any layout is made: a font map without its own configuration falls back
        // to fontconfig's default one, with the system's fonts.
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
        FcConfigDestroy(config);  // the font map holds its own reference
        context = pango_font_map_create_context(map);
        g_object_unref(map);  // the context holds the map

        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        // Hinted metrics would round advances to whole pixels, and those rounded widths would be
        // wrong at another scale.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        // Converts point sizes only; the absolute sizes set in makeLayout and addRuns do not
        // depend on it.
        pango_cairo_context_set_resolution(context, 96);
        // Keeps fractions of a unit in glyph positions, so an advance of 10.4 is not laid out as
        // 10.
        pango_context_set_round_glyph_positions(context, FALSE);
        pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
    }
};

TextSetup& setup() {
    static TextSetup instance;  // lives for the process: layouts outlive any one stage
    return instance;
}

// Justify falls to left here: makeLayout switches justification on separately, and the alignment
// then places the lines that are not stretched.
PangoAlignment toPango(TextAlign align) {
    switch (align) {
        case TextAlign::Center: return PANGO_ALIGN_CENTER;
        case TextAlign::Right: return PANGO_ALIGN_RIGHT;
        default: return PANGO_ALIGN_LEFT;
    }
}

// The caller owns the list. Spacing is in pango units, 1024 to a unit, so 0.5 becomes 512; an
// attribute given no range covers the whole text.
PangoAttrList* styleAttributes(const TextStyle& style) {
    PangoAttrList* attrs = pango_attr_list_new();
    if (style.letterSpacing != 0) {
        pango_attr_list_insert(
            attrs, pango_attr_letter_spacing_new(static_cast<int>(std::lround(style.letterSpacing * PANGO_SCALE))));
    }
    return attrs;
}

// Byte offset of character index in valid UTF-8 text, clamped to its end.
guint byteAt(const char* text, long count, int index) {
    // count is in characters of this same text. In "가a" index 1 gives byte 3, as the syllable
    // takes three bytes; index -1 gives 0 and index 9 gives 4.
    long at = std::clamp<long>(index, 0, count);
    return static_cast<guint>(g_utf8_offset_to_pointer(text, at) - text);
}

// The list takes over attr. Unlike a plain insert, change replaces attributes of the same type in
// the range: size 12 on bytes 0 to 6, then size 20 on 3 to 9, leaves 12 on 0 to 3 and 20 on 3 to
// 9.
void insertRun(PangoAttrList* attrs, PangoAttribute* attr, guint begin, guint end) {
    attr->start_index = begin;
    attr->end_index = end;
    pango_attr_list_change(attrs, attr);
}

// Adds the runs' formats, in order, so a later run wins where two overlap.
void addRuns(PangoAttrList* attrs, const char* text, const std::vector<TextRun>& runs, RunColor mapColor,
             const void* colorContext) {
    long count = g_utf8_strlen(text, -1);
    for (const TextRun& run : runs) {
        guint b = byteAt(text, count, run.begin), e = byteAt(text, count, run.end);
        // Skips runs that are empty, reversed or wholly past the end, where both offsets clamp to
        // the same byte.
        if (b >= e) continue;
        const TextFormat& f = run.format;
        // A format field left unset adds nothing, so the base style or an earlier run shows
        // through.
        if (f.font) insertRun(attrs, pango_attr_family_new(f.font->empty() ? "NanumGothic" : f.font->c_str()), b, e);
        if (f.size) insertRun(attrs, pango_attr_size_new_absolute(static_cast<int>(std::max(1.0, *f.size) * PANGO_SCALE)), b, e);
        if (f.bold) insertRun(attrs, pango_attr_weight_new(*f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL), b, e);
        // Text without a run colour gets no foreground and takes cairo's source colour when drawn,
        // so one layout serves any plain text colour.
        if (f.color) {
            std::uint32_t argb = mapColor ? mapColor(*f.color, colorContext) : (0xFF000000u | *f.color);
            // Multiplying by 257 spreads 8 bits over pango's 16 exactly: 0x80 becomes 0x8080 and
            // 0xFF becomes 0xFFFF.
            auto channel = [&](int shift) { return static_cast<guint16>(((argb >> shift) & 0xFF) * 257); };
            insertRun(attrs, pango_attr_foreground_new(channel(16), channel(8), channel(0)), b, e);
            insertRun(attrs, pango_attr_foreground_alpha_new(channel(24)), b, e);
        }
    }
}

}  // namespace

// The pointer is borrowed: the setup keeps its reference for the life of the process.
PangoContext* textContext() { return setup().context; }

const std::string& fontConfigFile() { return setup().file; }

PangoLayout* makeLayout(const std::string& utf8, const TextStyle& style, double wrapWidth,
                        const std::vector<TextRun>& runs, RunColor mapColor, const void* colorContext) {
    PangoLayout* layout = pango_layout_new(textContext());

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.font.empty() ? "NanumGothic" : style.font.c_str());
    // Absolute means layout units rather than points: size 16 is stored as 16384, and sizes below
    // 1 are raised to 1.
    pango_font_description_set_absolute_size(font, std::max(1.0, style.size) * PANGO_SCALE);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    pango_layout_set_alignment(layout, toPango(style.align));
    pango_layout_set_justify(layout, style.align == TextAlign::Justify);
    pango_layout_set_spacing(layout, static_cast<int>(std::lround(style.leading * PANGO_SCALE)));
    // Without a width, lines end only at the text's own line breaks.
    if (style.wordWrap && wrapWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    // Text typed into a field may be cut mid-character; pango wants valid UTF-8.
    gchar* valid = g_utf8_make_valid(utf8.data(), static_cast<gssize>(utf8.size()));
    // The layout copies the text. Repair can change byte lengths, so the offsets below are taken
    // from valid, never from utf8.
    pango_layout_set_text(layout, valid, -1);

    PangoAttrList* attrs = styleAttributes(style);
    addRuns(attrs, valid, runs, mapColor, colorContext);
    if (style.wordWrap) {
        // Korean is written with spaces between words and wrapped there, never between the
        // syllables of a word (unless one word is wider than the line).
        const std::string_view text(valid);
        std::size_t begin = 0;
        // Marks each stretch between blanks as unbreakable and leaves the blanks out: "가나 다" gives
        // bytes 0 to 6 and 7 to 10, so a line can end only at the space.
        while (begin < text.size()) {
            const std::size_t start = text.find_first_not_of(" \t\r\n", begin);
            if (start == std::string_view::npos) break;
            std::size_t end = text.find_first_of(" \t\r\n", start);
            if (end == std::string_view::npos) end = text.size();
            PangoAttribute* keep = pango_attr_allow_breaks_new(FALSE);
            keep->start_index = static_cast<guint>(start);
            keep->end_index = static_cast<guint>(end);
            pango_attr_list_insert(attrs, keep);
            begin = end;
        }
    }
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    g_free(valid);

    if (style.wordWrap && wrapWidth > 0) {
        // A word wider than the line would run out of its field: then break between syllables.
        int width = 0;
        pango_layout_get_size(layout, &width, nullptr);
        // Both sides are in pango units: a wrap width of 100 compares as 102400.
        if (width > static_cast<int>(wrapWidth * PANGO_SCALE)) {
            // A list built anew without the unbreakable ranges lifts them for the whole text, not
            // just for the wide word. valid is freed by now, so the offsets come from the layout's
            // own copy.
            PangoAttrList* plain = styleAttributes(style);
            addRuns(plain, pango_layout_get_text(layout), runs, mapColor, colorContext);
            pango_layout_set_attributes(layout, plain);
            pango_attr_list_unref(plain);
        }
    }
    return layout;
}

}  // namespace tq::render
