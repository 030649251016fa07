#include "platform/render/Renderer.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/ChangeTracker.h"
#include "platform/render/Fonts.h"

namespace tq {
namespace {

cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return c;
}

struct Rgba {
    double r, g, b, a;
};

double channel(double value, double multiplier, double offset) {
    return std::clamp(value * multiplier + offset, 0.0, 255.0) / 255.0;
}

Rgba colorOf(std::uint32_t rgb, double alpha, const ColorTransform& ct) {
    return {channel((rgb >> 16) & 0xff, ct.redMultiplier, ct.redOffset),
            channel((rgb >> 8) & 0xff, ct.greenMultiplier, ct.greenOffset),
            channel(rgb & 0xff, ct.blueMultiplier, ct.blueOffset),
            channel(std::clamp(alpha, 0.0, 1.0) * 255, ct.alphaMultiplier, ct.alphaOffset)};
}

void setSource(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// A text run's colour through the colour transform drawing it (context: the ColorTransform).
std::uint32_t transformedRunColor(std::uint32_t rgb, const void* context) {
    Rgba c = colorOf(rgb, 1, *static_cast<const ColorTransform*>(context));
    auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// The same wrap width the field measures its text with.
double wrapWidthOf(const TextField& field) {
    return field.wordWrap() ? std::max(1.0, field.boxWidth() - 2 * TextField::GUTTER) : 0;
}

bool hasColoredRun(const TextField& field) {
    for (const auto& run : field.textRuns()) {
        if (run.format.color) return true;
    }
    return false;
}

// ---- drawing commands ------------------------------------------------------------------

// A quarter of an ellipse as a cubic curve needs its control points this far along.
constexpr double kKappa = 0.5522847498;

void ellipsePath(cairo_t* cr, double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    double kx = rx * kKappa, ky = ry * kKappa;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + rx, cy);
    cairo_curve_to(cr, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cairo_curve_to(cr, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cairo_curve_to(cr, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cairo_curve_to(cr, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    cairo_close_path(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double ew, double eh) {
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    double rx = std::clamp(ew / 2, 0.0, w / 2), ry = std::clamp(eh / 2, 0.0, h / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    double kx = rx * kKappa, ky = ry * kKappa;
    double r = x + w, b = y + h;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + rx, y);
    cairo_line_to(cr, r - rx, y);
    cairo_curve_to(cr, r - rx + kx, y, r, y + ry - ky, r, y + ry);
    cairo_line_to(cr, r, b - ry);
    cairo_curve_to(cr, r, b - ry + ky, r - rx + kx, b, r - rx, b);
    cairo_line_to(cr, x + rx, b);
    cairo_curve_to(cr, x + rx - kx, b, x, b - ry + ky, x, b - ry);
    cairo_line_to(cr, x, y + ry);
    cairo_curve_to(cr, x, y + ry - ky, x + rx - kx, y, x + rx, y);
    cairo_close_path(cr);
}

struct LineStyle {
    double thickness = -1;  // negative: no outline
    std::uint32_t color = 0;
    double alpha = 1;
};

// One stretch of outline drawn with one line style: a pen path, or a closed shape.
struct Outline {
    LineStyle style;
    std::vector<const GraphicsCommand*> commands;
    Point start;  // where the pen was when the stretch began
};

// Replays a drawing like a pen: the fill in force covers every path drawn under it (even-odd,
// open paths closed), and outlines are drawn over their fill in the order they were made.
class GraphicsPainter {
public:
    GraphicsPainter(cairo_t* cr, const ColorTransform& ct) : cr_(cr), ct_(ct) {}

    void paint(const Graphics& g) {
        for (const auto& c : g.commands()) step(c);
        flush();
    }

private:
    using K = GraphicsCommand::Kind;

    void step(const GraphicsCommand& c) {
        switch (c.kind) {
            case K::LineStyle:
                style_ = {c.v[0], c.color, c.alpha};
                endOutline();
                break;
            case K::BeginFill:
                flush();
                fill_ = true;
                fillColor_ = c.color;
                fillAlpha_ = c.alpha;
                break;
            case K::EndFill:
                flush();
                break;
            case K::MoveTo:
                endOutline();
                pen_ = {c.v[0], c.v[1]};
                filled_.push_back(&c);
                break;
            case K::LineTo:
            case K::CurveTo:
                if (style_.thickness >= 0) {
                    if (!outlining_) {
                        outlines_.push_back({style_, {}, pen_});
                        outlining_ = true;
                    }
                    outlines_.back().commands.push_back(&c);
                }
                filled_.push_back(&c);
                pen_ = c.kind == K::LineTo ? Point{c.v[0], c.v[1]} : Point{c.v[2], c.v[3]};
                break;
            case K::Rect:
            case K::RoundRect:
            case K::Circle:
            case K::Ellipse:
                endOutline();
                if (style_.thickness >= 0) outlines_.push_back({style_, {&c}, pen_});
                filled_.push_back(&c);
                break;
        }
    }

    void endOutline() { outlining_ = false; }

    // Builds the path of commands; pen paths start at `start`.
    void path(const std::vector<const GraphicsCommand*>& commands, Point start) {
        Point pen = start;
        bool needMove = true;
        for (const GraphicsCommand* c : commands) {
            const double* v = c->v;
            switch (c->kind) {
                case K::MoveTo:
                    cairo_move_to(cr_, v[0], v[1]);
                    pen = {v[0], v[1]};
                    needMove = false;
                    break;
                case K::LineTo:
                    if (needMove) cairo_move_to(cr_, pen.x, pen.y);
                    cairo_line_to(cr_, v[0], v[1]);
                    pen = {v[0], v[1]};
                    needMove = false;
                    break;
                case K::CurveTo: {
                    if (needMove) cairo_move_to(cr_, pen.x, pen.y);
                    // The quadratic curve as a cubic one with the same shape.
                    double c1x = pen.x + 2.0 / 3 * (v[0] - pen.x), c1y = pen.y + 2.0 / 3 * (v[1] - pen.y);
                    double c2x = v[2] + 2.0 / 3 * (v[0] - v[2]), c2y = v[3] + 2.0 / 3 * (v[1] - v[3]);
                    cairo_curve_to(cr_, c1x, c1y, c2x, c2y, v[2], v[3]);
                    pen = {v[2], v[3]};
                    needMove = false;
                    break;
                }
                case K::Rect:
                    cairo_rectangle(cr_, v[0], v[1], v[2], v[3]);
                    needMove = true;
                    break;
                case K::RoundRect:
                    roundRectPath(cr_, v[0], v[1], v[2], v[3], v[4], v[5]);
                    needMove = true;
                    break;
                case K::Circle:
                    ellipsePath(cr_, v[0] - v[2], v[1] - v[2], 2 * v[2], 2 * v[2]);
                    needMove = true;
                    break;
                case K::Ellipse:
                    ellipsePath(cr_, v[0], v[1], v[2], v[3]);
                    needMove = true;
                    break;
                default:
                    break;
            }
        }
    }

    void flush() {
        if (fill_ && !filled_.empty()) {
            cairo_new_path(cr_);
            path(filled_, fillStart_);
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
            setSource(cr_, colorOf(fillColor_, fillAlpha_, ct_));
            cairo_fill(cr_);
        }
        for (const Outline& o : outlines_) {
            cairo_new_path(cr_);
            path(o.commands, o.start);
            if (o.style.thickness > 0) {
                cairo_set_line_width(cr_, o.style.thickness);
            } else {
                // A hairline stays one pixel wide at any scale.
                double dx = 1, dy = 0;
                cairo_device_to_user_distance(cr_, &dx, &dy);
                cairo_set_line_width(cr_, std::hypot(dx, dy));
            }
            cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            setSource(cr_, colorOf(o.style.color, o.style.alpha, ct_));
            cairo_stroke(cr_);
        }
        cairo_new_path(cr_);
        fill_ = false;
        filled_.clear();
        outlines_.clear();
        outlining_ = false;
        fillStart_ = pen_;
    }

    cairo_t* cr_;
    const ColorTransform& ct_;
    LineStyle style_;
    Point pen_;
    bool fill_ = false;
    std::uint32_t fillColor_ = 0;
    double fillAlpha_ = 1;
    Point fillStart_;
    std::vector<const GraphicsCommand*> filled_;
    std::vector<Outline> outlines_;
    bool outlining_ = false;
};

// Byte offset of the character at index in a layout's (valid UTF-8) text, clamped to its end.
int byteOffset(PangoLayout* layout, int index) {
    const char* text = pango_layout_get_text(layout);
    long count = g_utf8_strlen(text, -1);
    long at = std::clamp<long>(index, 0, count);
    return static_cast<int>(g_utf8_offset_to_pointer(text, at) - text);
}

// Rows drawn above and below a part redrawn, and not copied (see redrawPart).
constexpr int kStripMargin = 2;

// The stage's bounds in target's whole pixels.
PixelRect stageArea(const Stage& stage, const Image& target, const Matrix& toPixels) {
    Rectangle r = toPixels.apply(Rectangle{0, 0, stage.stageWidth(), stage.stageHeight()});
    int x0 = std::max(0, static_cast<int>(std::lround(r.x)));
    int y0 = std::max(0, static_cast<int>(std::lround(r.y)));
    int x1 = std::min(target.width(), static_cast<int>(std::lround(r.x + r.width)));
    int y1 = std::min(target.height(), static_cast<int>(std::lround(r.y + r.height)));
    return {x0, y0, x1 - x0, y1 - y0};
}

// The parts grouped by the strips of rows they are redrawn in: parts whose rows, with the
// strip's margins, meet share one strip, so what reaches them all is drawn once.
std::vector<std::vector<PixelRect>> stripsOf(std::vector<PixelRect> parts) {
    std::sort(parts.begin(), parts.end(), [](const PixelRect& a, const PixelRect& b) { return a.y < b.y; });
    std::vector<std::vector<PixelRect>> strips;
    int bottom = 0;  // of the last strip, its margin included
    for (const PixelRect& part : parts) {
        const int top = part.y - kStripMargin;
        if (strips.empty() || top > bottom) strips.emplace_back(), bottom = top;
        strips.back().push_back(part);
        bottom = std::max(bottom, part.y + part.height + kStripMargin);
    }
    return strips;
}

// 32-bit pixels in memory: the first byte, the bytes from row to row, and the target pixel the
// first byte holds.
struct Pixels {
    unsigned char* data;
    int stride;
    int x = 0, y = 0;
};

// Copies rect (in target pixels) from one picture to another.
void copyRect(PixelRect rect, const Pixels& from, const Pixels& to) {
    for (int row = rect.y; row < rect.y + rect.height; ++row)
        std::memcpy(
            to.data + static_cast<std::size_t>(row - to.y) * to.stride + static_cast<std::size_t>(rect.x - to.x) * 4,
            from.data + static_cast<std::size_t>(row - from.y) * from.stride +
                static_cast<std::size_t>(rect.x - from.x) * 4,
            static_cast<std::size_t>(rect.width) * 4);
}

// Covers the clip with a colour (0xAARRGGBB).
void fillWith(cairo_t* cr, std::uint32_t argb) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xff) / 255.0, ((argb >> 8) & 0xff) / 255.0, (argb & 0xff) / 255.0,
                          (argb >> 24) / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

// ---- the renderer --------------------------------------------------------------------------

struct Renderer::Impl {
    struct CachedLayout {
        std::weak_ptr<const DisplayObject> field;
        std::uint64_t version = 0;
        PangoLayout* layout = nullptr;
        std::uint64_t lastPass = 0;
    };

    std::unordered_map<const TextField*, CachedLayout> layouts;
    std::uint64_t made = 0;
    std::uint64_t pass = 0;

    // Per pass: the masks being drawn now (a mask inside its own masked content is not applied
    // again), and the map from the topmost ancestor's units to the target's pixels.
    std::unordered_set<const DisplayObject*> drawingMasks;
    Matrix worldToPixels;
    const Stage* stage = nullptr;
    // While parts of a frame are redrawn: their pixels; what lies wholly outside is not drawn.
    std::optional<std::vector<PixelRect>> only;
    // The drawings (as the change tracker counts them) a pass draws: [drawFrom, drawUntil).
    std::size_t leaf = 0, drawFrom = 0, drawUntil = kAll;
    static constexpr std::size_t kAll = SIZE_MAX;

    // A picture of the frame's first drawings over the background, as a whole redraw draws
    // them (the target's size, its pixels within the stage's area), kept while they stay the
    // same: parts redrawn start from it and draw only what lies above.
    struct Still {
        std::vector<unsigned char> pixels;
        int width = 0, height = 0, stride = 0;
        PixelRect area;
        std::uint32_t background = 0;
        std::size_t leaves = 0;  // none: no picture kept
        std::uint64_t digest = 0;
    } still;
    std::deque<std::size_t> steady;  // the unchanged first drawings of the last frames

    // Where the frame's picture went last, and what has changed on it since.
    ChangeTracker tracker;
    const void* frameSurface = nullptr;
    int frameWidth = 0, frameHeight = 0;
    std::vector<unsigned char> strip;  // kept for the next part

    ~Impl() {
        for (auto& [field, entry] : layouts) g_object_unref(entry.layout);
    }

    void dropStaleLayouts() {
        for (auto it = layouts.begin(); it != layouts.end();) {
            // Fields gone, or not drawn for a while (hidden, off the tree), give their layout up.
            if (it->second.field.expired() || pass - it->second.lastPass > 120) {
                g_object_unref(it->second.layout);
                it = layouts.erase(it);
            } else {
                ++it;
            }
        }
    }

    PangoLayout* layoutOf(const TextField& field) {
        auto& entry = layouts[&field];
        auto owner = field.weak_from_this();
        bool same = entry.layout && entry.version == field.version() &&
                    !entry.field.owner_before(owner) && !owner.owner_before(entry.field);
        if (!same) {
            if (entry.layout) g_object_unref(entry.layout);
            entry.layout = render::makeLayout(field.displayText(), field.textStyle(), wrapWidthOf(field),
                                              field.textRuns());
            entry.version = field.version();
            entry.field = owner;
            ++made;
        }
        entry.lastPass = pass;
        return entry.layout;
    }

    // Counts the next drawing; whether this pass draws it.
    bool drawsLeaf() {
        const std::size_t index = leaf++;
        return index >= drawFrom && index < drawUntil;
    }
    // Keeps, drops or makes the still picture for the frame the tracker has just looked at.
    void keepStill(const Stage& stage, cairo_surface_t* target, const Matrix& toPixels, PixelRect area,
                   std::uint32_t background);
    // Frames the first drawings must stay the same before a still picture is made of them.
    static constexpr std::size_t kSteadyFrames = 15;
    Pixels stillPixels() { return {still.pixels.data(), still.stride}; }
    // Draws the stage within area of surface as a whole redraw does, over the background, or
    // over what the surface holds there when background is empty.
    void paintArea(cairo_surface_t* surface, const Stage& stage, const Matrix& toPixels, PixelRect area,
                   std::optional<std::uint32_t> background);

    // Draws object (and the focus frame) with toPixels from its parent's units.
    void paint(cairo_t* cr, const DisplayObject& object, const Matrix& toPixels);
    // Redraws parts (pixels of target within area, where the stage lies) as a whole redraw
    // would, in one strip of rows that holds them all.
    void redrawParts(const DisplayObject& stage, cairo_surface_t* target, const Matrix& toPixels, PixelRect area,
                     const std::vector<PixelRect>& parts, std::uint32_t background);
    void drawObject(cairo_t* cr, const DisplayObject& o, const ColorTransform& parentCt, bool asMask);
    void drawContent(cairo_t* cr, const DisplayObject& o, const ColorTransform& ct, bool asMask);
    // Whether bounds (in the units drawn in now, then own) reach the part being redrawn.
    bool reaches(cairo_t* cr, const Matrix& own, const Rectangle& bounds) const;
    void drawText(cairo_t* cr, const TextField& field, const ColorTransform& ct);
    void drawMask(cairo_t* cr, const DisplayObject& mask, const DisplayObject& masked);
    void drawFocusRect(cairo_t* cr);
};

void Renderer::Impl::drawObject(cairo_t* cr, const DisplayObject& o, const ColorTransform& parentCt, bool asMask) {
    bool maskRoot = asMask && drawingMasks.count(&o);
    if (!maskRoot && !o.visible()) return;
    if (!asMask && o.isMask()) return;  // drawn only where it masks
    if (!asMask && o.alpha() <= 0) return;
    // Scaled to nothing it covers nothing; cairo would also stop drawing everything after it.
    const Matrix own = o.matrix();
    if (!own.invertible()) return;
    // A drawing or a text wholly outside the part being redrawn changes none of its pixels.
    if (auto* shape = dynamic_cast<const Shape*>(&o)) {
        if (!drawsLeaf() || (only && !reaches(cr, own, shape->graphics().bounds()))) return;
    } else if (auto* field = dynamic_cast<const TextField*>(&o)) {
        const bool drawn = drawsLeaf();
        if (!drawn || (only && !reaches(cr, own, field->contentBounds()))) {
            if (auto it = layouts.find(field); it != layouts.end()) it->second.lastPass = pass;  // still shown
            return;
        }
    }
    ColorTransform ct = asMask ? ColorTransform{} : parentCt * o.colorTransform();

    cairo_save(cr);
    cairo_matrix_t m = toCairo(own);
    cairo_transform(cr, &m);
    if (o.clipRect()) {
        const Rectangle& r = *o.clipRect();
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
    }

    const DisplayObject* mask = asMask ? nullptr : o.mask().get();
    if (mask && drawingMasks.count(mask)) mask = nullptr;
    bool group = mask || (!asMask && o.alpha() < 1);
    if (group) cairo_push_group(cr);
    drawContent(cr, o, ct, asMask);
    if (mask) {
        cairo_pattern_t* content = cairo_pop_group(cr);
        cairo_push_group(cr);
        drawMask(cr, *mask, o);
        cairo_pattern_t* coverage = cairo_pop_group(cr);
        if (o.alpha() < 1) cairo_push_group(cr);
        cairo_set_source(cr, content);
        cairo_mask(cr, coverage);
        cairo_pattern_destroy(content);
        cairo_pattern_destroy(coverage);
    }
    if (group && (!mask || o.alpha() < 1)) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, std::clamp(o.alpha(), 0.0, 1.0));
    }
    cairo_restore(cr);
}

// A mask is drawn where it stands in the tree (outside the tree, as if it were a sibling of
// what it masks), opaque whatever its alpha, colour or visibility.
void Renderer::Impl::drawMask(cairo_t* cr, const DisplayObject& mask, const DisplayObject& masked) {
    drawingMasks.insert(&mask);
    cairo_save(cr);
    const DisplayObject* placedIn = mask.parent() ? mask.parent() : masked.parent();
    Matrix parentToWorld = placedIn ? placedIn->concatenatedMatrix() : Matrix{};
    const Matrix toMask = worldToPixels * parentToWorld;
    if (toMask.invertible()) {
        cairo_matrix_t m = toCairo(toMask);
        cairo_set_matrix(cr, &m);
        drawObject(cr, mask, ColorTransform{}, true);
    }
    cairo_restore(cr);
    drawingMasks.erase(&mask);
}

bool Renderer::Impl::reaches(cairo_t* cr, const Matrix& own, const Rectangle& bounds) const {
    if (!only) return true;
    if (bounds.isEmpty()) return false;
    cairo_matrix_t c;
    cairo_get_matrix(cr, &c);
    Matrix m{c.xx, c.yx, c.xy, c.yy, c.x0, c.y0};
    Rectangle d = (m * own).apply(bounds);
    const double pad = ChangeTracker::kPad;
    return std::any_of(only->begin(), only->end(), [&](const PixelRect& part) {
        return d.x - pad < part.x + part.width && d.y - pad < part.y + part.height &&
               d.x + d.width + pad > part.x && d.y + d.height + pad > part.y;
    });
}

void Renderer::Impl::drawContent(cairo_t* cr, const DisplayObject& o, const ColorTransform& ct, bool asMask) {
    if (auto* shape = dynamic_cast<const Shape*>(&o)) {
        GraphicsPainter(cr, ct).paint(shape->graphics());
        return;
    }
    if (auto* field = dynamic_cast<const TextField*>(&o)) {
        drawText(cr, *field, ct);
        return;
    }
    if (auto* button = dynamic_cast<const SimpleButton*>(&o)) {
        if (auto state = button->currentStateObject()) drawObject(cr, *state, ct, asMask);
        return;
    }
    if (auto* sprite = dynamic_cast<const Sprite*>(&o); sprite && drawsLeaf() &&
                                                         reaches(cr, Matrix{}, sprite->graphics().bounds()))
        GraphicsPainter(cr, ct).paint(sprite->graphics());
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        for (const auto& child : container->children()) drawObject(cr, *child, ct, asMask);
    }
}

void Renderer::Impl::drawText(cairo_t* cr, const TextField& field, const ColorTransform& ct) {
    const double gutter = TextField::GUTTER;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, field.boxWidth(), field.boxHeight());
    cairo_clip(cr);

    PangoLayout* layout = layoutOf(field);
    // Run colours are set in the layout, so a tinted field's runs need a layout of their own.
    PangoLayout* tinted = nullptr;
    if (!ct.isIdentity() && hasColoredRun(field)) {
        tinted = render::makeLayout(field.displayText(), field.textStyle(), wrapWidthOf(field), field.textRuns(),
                                    transformedRunColor, &ct);
        layout = tinted;
    }
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    double x = gutter;
    if (!field.wordWrap()) {
        // Without a wrap width pango aligns lines within the widest one; place that in the box.
        double free = field.boxWidth() - 2 * gutter - static_cast<double>(logical.width) / PANGO_SCALE;
        if (field.align() == TextAlign::Center) x += free / 2;
        if (field.align() == TextAlign::Right) x += free;
    }
    cairo_move_to(cr, x, gutter);
    Rgba color = colorOf(field.textColor(), 1, ct);
    setSource(cr, color);
    if (pango_layout_get_character_count(layout) > 0) pango_cairo_show_layout(cr, layout);

    if (field.type() == TextFieldType::Input && field.hasFocus()) {
        PangoRectangle caret{};
        pango_layout_get_cursor_pos(layout, byteOffset(layout, field.caretIndex()), &caret, nullptr);
        double cx = x + static_cast<double>(caret.x) / PANGO_SCALE;
        double cy = gutter + static_cast<double>(caret.y) / PANGO_SCALE;
        double ch = static_cast<double>(caret.height) / PANGO_SCALE;
        if (ch <= 0) ch = field.size() * 1.2;
        double dx = 1, dy = 0;
        cairo_device_to_user_distance(cr, &dx, &dy);
        cairo_set_line_width(cr, std::max(1.0, std::hypot(dx, dy)));
        cairo_move_to(cr, cx + 0.5, cy);
        cairo_line_to(cr, cx + 0.5, cy + ch);
        cairo_stroke(cr);
    }
    if (tinted) g_object_unref(tinted);
    cairo_restore(cr);
}

void Renderer::Impl::drawFocusRect(cairo_t* cr) {
    if (!stage || !worldToPixels.invertible()) return;
    const auto mark = stage->focusMark();
    if (!mark) return;
    const Rectangle& r = mark->bounds;
    cairo_save(cr);
    cairo_matrix_t m = toCairo(worldToPixels);
    cairo_set_matrix(cr, &m);
    if (mark->ring) {
        const double gap = Stage::RING_GAP;
        const double x = r.x - gap, y = r.y - gap, w = r.width + 2 * gap, h = r.height + 2 * gap;
        const double radius = std::min({12.0, w / 2, h / 2});
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
        cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
        cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
        cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, Stage::RING_HALO);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 0x0D / 255.0, 0x2B / 255.0, 0x6E / 255.0);
        cairo_set_line_width(cr, Stage::RING_WIDTH);
        cairo_stroke(cr);
    } else {
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_set_source_rgb(cr, 1, 1, 0);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::draw(const DisplayObject& object, Image& target, const Matrix& toPixels) {
    auto* surface = static_cast<cairo_surface_t*>(target.surface());
    if (!surface || !toPixels.invertible()) return;
    cairo_t* cr = cairo_create(surface);
    impl_->paint(cr, object, toPixels);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(surface);
}

void Renderer::Impl::paint(cairo_t* cr, const DisplayObject& object, const Matrix& toPixels) {
    ++pass;
    render::textContext();  // fonts are set up before anything is drawn
    // The object's parent's units are toPixels's input; the stage's units lie above them.
    Matrix parentToWorld = object.parent() ? object.parent()->concatenatedMatrix() : Matrix{};
    worldToPixels = toPixels * parentToWorld.inverted();
    stage = dynamic_cast<const Stage*>(&object);
    cairo_matrix_t base = toCairo(toPixels);
    cairo_set_matrix(cr, &base);
    ColorTransform inherited;
    leaf = 0;
    drawObject(cr, object, inherited, false);
    if (drawUntil == kAll) drawFocusRect(cr);  // above every drawing
    stage = nullptr;
    dropStaleLayouts();
}

std::vector<PixelRect> Renderer::drawFrame(const Stage& stage, Image& target, const Matrix& toPixels,
                                           std::uint32_t background, bool full) {
    auto* surface = static_cast<cairo_surface_t*>(target.surface());
    if (!surface || !toPixels.invertible()) return {};
    Impl& m = *impl_;
    if (full || surface != m.frameSurface || target.width() != m.frameWidth || target.height() != m.frameHeight)
        m.tracker.forget();
    m.frameSurface = surface;
    m.frameWidth = target.width();
    m.frameHeight = target.height();
    const PixelRect area = stageArea(stage, target, toPixels);
    std::vector<PixelRect> changed = m.tracker.changes(stage, toPixels, area);
    long long changedPixels = 0;
    for (const PixelRect& r : changed) changedPixels += static_cast<long long>(r.width) * r.height;
    // Much changed: one pass over all of it costs less than many small ones.
    if (changedPixels * 2 > static_cast<long long>(area.width) * area.height) changed = {area};

    m.keepStill(stage, surface, toPixels, area, background);
    m.drawFrom = m.still.leaves;
    if (changed.size() == 1 && changed.front() == area) {
        if (m.still.leaves > 0) {
            cairo_surface_flush(surface);
            copyRect(area, m.stillPixels(),
                     {cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface)});
            cairo_surface_mark_dirty(surface);
        }
        m.paintArea(surface, stage, toPixels, area, m.still.leaves > 0 ? std::nullopt : std::optional(background));
    } else {
        for (const std::vector<PixelRect>& parts : stripsOf(changed))
            m.redrawParts(stage, surface, toPixels, area, parts, background);
    }
    m.drawFrom = 0;
    cairo_surface_mark_dirty(surface);
    return changed;
}

void Renderer::Impl::keepStill(const Stage& stage, cairo_surface_t* target, const Matrix& toPixels, PixelRect area,
                               std::uint32_t background) {
    const bool sameFrame = still.area == area && still.background == background && still.width == frameWidth &&
                           still.height == frameHeight;
    if (!sameFrame || still.leaves > tracker.leafCount() || tracker.digestOfFirst(still.leaves) != still.digest)
        still.leaves = 0;
    steady.push_back(tracker.unchangedLeaves());
    if (steady.size() > kSteadyFrames) steady.pop_front();
    if (steady.size() < kSteadyFrames) return;
    std::size_t leaves = *std::min_element(steady.begin(), steady.end());
    while (!tracker.splitsAt(leaves)) --leaves;
    // Making one costs a whole redraw of what it holds: made again only to hold twice as much.
    if (leaves == 0 || (still.leaves > 0 && leaves < 2 * still.leaves)) return;

    const cairo_format_t format = cairo_image_surface_get_format(target);
    still.width = frameWidth;
    still.height = frameHeight;
    still.stride = cairo_format_stride_for_width(format, frameWidth);
    still.pixels.resize(static_cast<std::size_t>(still.stride) * frameHeight);
    cairo_surface_t* picture =
        cairo_image_surface_create_for_data(still.pixels.data(), format, frameWidth, frameHeight, still.stride);
    drawUntil = leaves;
    paintArea(picture, stage, toPixels, area, background);
    drawUntil = kAll;
    cairo_surface_flush(picture);
    cairo_surface_destroy(picture);
    still.area = area;
    still.background = background;
    still.leaves = leaves;
    still.digest = tracker.digestOfFirst(leaves);
}

void Renderer::Impl::paintArea(cairo_surface_t* surface, const Stage& stage, const Matrix& toPixels, PixelRect area,
                               std::optional<std::uint32_t> background) {
    cairo_t* cr = cairo_create(surface);
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    if (background) fillWith(cr, *background);
    paint(cr, stage, toPixels);
    cairo_destroy(cr);
}

// Cairo draws a shape cut by the clip a little differently, along the rows where its outline
// crosses the cut, than the same shape uncut: a cut across a row changes that whole row, a cut
// along a row edge that row alone. So parts are drawn in a strip as wide as the stage and a few
// rows taller than the parts, with only what reaches them, and the parts alone are copied from
// there: their pixels come out as a whole redraw draws them.
void Renderer::Impl::redrawParts(const DisplayObject& stage, cairo_surface_t* target, const Matrix& toPixels,
                                 PixelRect area, const std::vector<PixelRect>& parts, std::uint32_t background) {
    int top = area.y + area.height, bottom = area.y;
    for (const PixelRect& part : parts) {
        top = std::min(top, std::max(area.y, part.y - kStripMargin));
        bottom = std::max(bottom, std::min(area.y + area.height, part.y + part.height + kStripMargin));
    }
    const cairo_format_t format = cairo_image_surface_get_format(target);
    const int stride = cairo_format_stride_for_width(format, area.width);
    strip.resize(static_cast<std::size_t>(stride) * (bottom - top));
    const Pixels band{strip.data(), stride, area.x, top};
    // Only the parts are copied out: what the strip holds elsewhere changes none of their pixels.
    if (still.leaves > 0)
        for (const PixelRect& part : parts) copyRect(part, stillPixels(), band);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(strip.data(), format, area.width, bottom - top, stride);
    cairo_surface_set_device_offset(surface, -area.x, -top);
    cairo_t* cr = cairo_create(surface);
    if (still.leaves == 0) fillWith(cr, background);
    only = parts;
    paint(cr, stage, toPixels);
    only.reset();
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);

    cairo_surface_flush(target);
    const Pixels window{cairo_image_surface_get_data(target), cairo_image_surface_get_stride(target)};
    for (const PixelRect& part : parts) copyRect(part, band, window);
}

Image Renderer::renderStage(const Stage& stage, double scale, std::uint32_t background) {
    int w = static_cast<int>(std::lround(stage.stageWidth() * scale));
    int h = static_cast<int>(std::lround(stage.stageHeight() * scale));
    Image image(w, h);
    image.fill(background);
    Matrix toPixels;
    toPixels.a = toPixels.d = scale;
    draw(stage, image, toPixels);
    return image;
}

std::size_t Renderer::stillDrawings() const { return impl_->still.leaves; }
std::size_t Renderer::cachedLayouts() const { return impl_->layouts.size(); }
std::uint64_t Renderer::layoutsMade() const { return impl_->made; }

bool saveScreenshot(const Stage& stage, const std::string& path, double scale) {
    static Renderer renderer;  // keeps laid-out text between screenshots
    return renderer.renderStage(stage, scale).savePng(path);
}

}  // namespace tq
