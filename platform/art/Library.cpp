/*
 * Reads art from JSON into a table of named symbols and builds display objects from that table on
 * request. The reader registers symbols, including those defined in place, and checks references
 * once all are known, so a symbol may name one that comes later. Building goes from create through
 * build to buildOne, which re-enters create for button states and hands a clip its timeline while
 * the object is being constructed. Nested builds share one chain of open symbols and one object
 * count, which stop self-containing and exploding art. Timelines given out share ownership of the
 * library, so a Library has to be held by shared_ptr.
 */
#include "platform/art/Library.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/app/Console.h"
#include "platform/art/FlatJson.h"
#include "platform/display/Graphics.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"
#include "platform/module/ModuleCode.h"

namespace tq {

// One record serves all four kinds: `kind` decides which fields the reader fills and which ones
// buildOne uses, while the rest keep their defaults.
struct Library::Symbol {
    enum class Kind { Clip, Shape, Text, Button };
    std::string name;
    Kind kind = Kind::Clip;
    std::string className;
    Timeline timeline;
    Graphics graphics;
    // Text fields.
    std::string text;
    TextStyle style;
    TextFieldType textType = TextFieldType::Dynamic;
    bool password = false;
    double boxWidth = 100, boxHeight = 100;
    TextFieldAutoSize autoSize = TextFieldAutoSize::None;
    int maxChars = 0;
    std::string restrict;
    bool selectable = true;
    // Buttons: the symbols of the four states ("" for none).
    std::string up, over, down, hit;
};

namespace {

using Value = FlatJson::Value;

// Where in the art a value is: put into words only when something there is wrong, so that
// reading good art builds no messages.
struct Where {
    static Where of(std::string_view words) { return {nullptr, words, {}, false, 0}; }
    static Where symbol(std::string_view name) { return {nullptr, "symbol ", name, true, 0}; }
    // The result points at this object and views the given words, so both must outlive it. Callers
    // keep the outer part in a local or use the result within one expression.
    Where item(std::string_view what, std::size_t number) const { return {this, what, {}, false, number}; }
    Where named(std::string_view what, std::string_view name, bool quoted) const { return {this, what, name, quoted, 0}; }

    // Recurses outwards first, so the parts come out in reading order: symbol "door", then layer
    // 2, then key 3 gives `symbol "door" layer 2 key 3`.
    std::string str() const {
        std::string s = outer ? outer->str() : std::string();
        s.append(words);
        if (quoted) s.append("\"").append(name).append("\"");
        else s.append(name);
        if (number) s.append(std::to_string(number));
        return s;
    }

    const Where* outer;
    std::string_view words;  // after the outer part
    std::string_view name;   // after the words
    bool quoted;             // the name in quotes
    std::size_t number;      // after the words, when not 0
};

// Being noreturn, it can stand as the last statement of functions that return a value, such as
// parseColor.
[[noreturn]] void fail(const Where& where, const std::string& why) { throw ArtError(where.str() + ": " + why); }

std::uint32_t parseColor(Value v, const Where& where) {
    // Only the low 24 bits count: 0x1FF0000 becomes 0xFF0000. A number with a fraction or exponent
    // is no integer here and falls through to the failure below.
    if (v.isInteger()) return static_cast<std::uint32_t>(v.integer()) & 0xFFFFFF;
    if (v.isString()) {
        std::string_view s = v.text();
        if (!s.empty() && s[0] == '#') s.remove_prefix(1);
        std::uint32_t rgb = 0;
        // Every character is tested first because from_chars stops quietly at the first one it
        // can't use: "12345G" would otherwise pass as 0x12345. The short form "#F80" is refused
        // for its length.
        if (s.size() == 6 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c); }) &&
            std::from_chars(s.data(), s.data() + s.size(), rgb, 16).ec == std::errc()) {
            return rgb;
        }
    }
    fail(where, "a colour is \"#RRGGBB\" or a number");
}

double number(Value o, const char* key, double fallback, const Where& where) {
    Value v = o.find(key);
    if (!v) return fallback;
    if (!v.isNumber()) fail(where, std::string("\"") + key + "\" must be a number");
    return v.number();
}

// Whole numbers: frames, durations, counts. Bounded, so that no art can make a count overflow.
constexpr int kMaxFrames = 1000000;

int wholeNumber(Value value, const char* key, int min, const Where& where) {
    // The range test comes before the cast to long long, so the cast sees only values it can hold.
    // 3.0 is accepted as 3, while 2.5 differs from its truncated self and is refused.
    const bool whole = value.isNumber() && value.number() >= min && value.number() <= kMaxFrames &&
                       value.number() == static_cast<double>(static_cast<long long>(value.number()));
    if (!whole) {
        fail(where, std::string("\"") + key + "\" must be a whole number from " + std::to_string(min) + " to " +
                        std::to_string(kMaxFrames));
    }
    return static_cast<int>(value.number());
}

// The fallback is returned unchecked, so callers must pass one that already satisfies `min`.
int integer(Value o, const char* key, int fallback, int min, const Where& where) {
    Value v = o.find(key);
    return v ? wholeNumber(v, key, min, where) : fallback;
}

bool flag(Value o, const char* key, bool fallback, const Where& where) {
    Value v = o.find(key);
    if (!v) return fallback;
    if (!v.isBoolean()) fail(where, std::string("\"") + key + "\" must be true or false");
    return v.boolean();
}

std::string text(Value o, const char* key, std::string_view fallback, const Where& where) {
    Value v = o.find(key);
    if (!v) return std::string(fallback);
    // A whole number is taken as its digits, so "text": 7 shows as "7"; 1.5 or true is refused.
    if (v.isInteger()) return std::to_string(v.integer());
    if (!v.isString()) fail(where, std::string("\"") + key + "\" must be a text");
    return std::string(v.text());
}

// Into `out`, which the caller keeps from shape to shape.
const std::vector<double>& numbers(Value v, std::size_t min, const Where& where, std::vector<double>& out) {
    if (!v.isArray() || v.size() < min) fail(where, "expected a list of at least " + std::to_string(min) + " numbers");
    // Clearing leaves the capacity in place, so a long list of shapes reuses one buffer. The
    // returned reference is that same buffer, and the next call overwrites it.
    out.clear();
    for (Value n : v) {
        if (!n.isNumber()) fail(where, "expected numbers");
        out.push_back(n.number());
    }
    return out;
}

// The colour an object gives under "color", 0 when it gives none.
std::uint32_t colorIn(Value o, const Where& where) {
    Value c = o.find("color");
    return c ? parseColor(c, where) : 0;
}

// Returns whether the item fills.
bool applyStyle(Graphics& g, Value item, const Where& where) {
    if (Value s = item.find("stroke")) {
        if (s.isObject()) {
            g.lineStyle(number(s, "width", 1, where), colorIn(s, where), number(s, "alpha", 1, where));
        } else {
            g.lineStyle(1, parseColor(s, where));
        }
    } else {
        // The whole list is drawn into one Graphics, so an item without a stroke also sets the
        // line style instead of relying on what the item before it chose.
        g.lineStyle();
    }
    Value f = item.find("fill");
    if (!f) return false;
    if (f.isObject()) {
        g.beginFill(colorIn(f, where), number(f, "alpha", 1, where));
    } else {
        g.beginFill(parseColor(f, where));
    }
    return true;
}

// "M x y L x y Q cx cy x y Z", absolute coordinates.
void drawPath(Graphics& g, const std::string& d, const Where& where) {
    // `cmd` is the command that the next numbers belong to, and 0 when there is none. A command
    // repeats for as long as numbers follow it, so "L 1 1 2 2" draws two lines. Numbers are parted
    // by white space; a comma between them ends in the missing numbers error.
    std::istringstream in(d);
    std::string tok;
    double start[2] = {0, 0};
    auto read = [&](int n, double* out) {
        for (int i = 0; i < n; ++i) {
            if (!(in >> out[i])) fail(where, "path \"" + d + "\": missing numbers");
        }
    };
    char cmd = 0;
    bool started = false;
    // Skipping white space first lets a path end in blanks: the skip reaches the end and the loop
    // stops, with no attempt to read another command.
    while (in >> std::ws && !in.eof()) {
        int c = in.peek();
        if (std::isalpha(c)) {
            // Lower case is raised to upper case, so "l" means the same absolute coordinates as
            // "L", not relative ones.
            cmd = static_cast<char>(std::toupper(in.get()));
        } else if (!cmd) {
            fail(where, "path \"" + d + "\" needs a command before its numbers");
        }
        if (!started && cmd != 'M') fail(where, "path \"" + d + "\" must begin with M");
        started = true;
        double v[4];
        switch (cmd) {
            case 'M':
                read(2, v);
                g.moveTo(v[0], v[1]);
                start[0] = v[0], start[1] = v[1];
                // Further pairs after a move are lines: "M 0 0 10 0 10 10 Z" moves to 0,0, draws
                // to 10,0 and 10,10, and Z draws back to 0,0.
                cmd = 'L';
                break;
            case 'L':
                read(2, v);
                g.lineTo(v[0], v[1]);
                break;
            case 'Q':
                read(4, v);
                g.curveTo(v[0], v[1], v[2], v[3]);
                break;
            case 'Z':
                g.lineTo(start[0], start[1]);
                // Z takes no numbers, so numbers straight after it have no command and are
                // refused.
                cmd = 0;
                break;
            default: fail(where, std::string("path command \"") + cmd + "\" is not M, L, Q or Z");
        }
    }
}

void drawShapes(Graphics& g, Value items, const Where& where) {
    if (!items.isArray()) fail(where, "\"shapes\" must be a list");
    std::vector<double> v;
    std::size_t i = 0;
    for (Value item : items) {
        const Where at = where.item(" shape ", ++i);
        if (!item.isObject()) fail(at, "a shape is an object");
        // The style is set before any outline, since the fill must have begun when the outline is
        // drawn. The keys below are tried in order and the first one present decides the shape:
        // with both "rect" and "circle", the circle is ignored.
        const bool fills = applyStyle(g, item, at);
        if (Value r = item.find("rect")) {
            numbers(r, 4, at, v);
            double radius = number(item, "radius", 0, at);
            if (radius > 0) {
                // The call takes the full width of the corner, not its radius, so a "radius" of 5
                // is passed as 10. The fifth number of "roundRect" below is passed on undoubled.
                g.drawRoundRect(v[0], v[1], v[2], v[3], radius * 2);
            } else {
                g.drawRect(v[0], v[1], v[2], v[3]);
            }
        } else if (Value rr = item.find("roundRect")) {
            numbers(rr, 5, at, v);
            g.drawRoundRect(v[0], v[1], v[2], v[3], v[4], v.size() > 5 ? v[5] : -1);
        } else if (Value c = item.find("circle")) {
            numbers(c, 3, at, v);
            g.drawCircle(v[0], v[1], v[2]);
        } else if (Value e = item.find("ellipse")) {
            numbers(e, 4, at, v);
            g.drawEllipse(v[0], v[1], v[2], v[3]);
        } else if (Value l = item.find("line")) {
            numbers(l, 4, at, v);
            // The list was only checked for at least 4 numbers. An odd count has to be refused
            // here, because the loop below reads v[k + 1]; 6 numbers give one move and two lines.
            if (v.size() % 2) fail(at, "\"line\" takes pairs of numbers");
            g.moveTo(v[0], v[1]);
            for (std::size_t k = 2; k < v.size(); k += 2) g.lineTo(v[k], v[k + 1]);
        } else if (Value p = item.find("path")) {
            if (!p.isString()) fail(at, "\"path\" must be a text");
            drawPath(g, std::string(p.text()), at);
        } else {
            fail(at, "a shape is one of rect, roundRect, circle, ellipse, line, path");
        }
        // Each filled item closes its own fill, so neighbouring shapes in the list are filled
        // separately.
        if (fills) g.endFill();
    }
}

TextAlign parseAlign(const std::string& s, const Where& where) {
    if (s == "left") return TextAlign::Left;
    if (s == "center") return TextAlign::Center;
    if (s == "right") return TextAlign::Right;
    if (s == "justify") return TextAlign::Justify;
    fail(where, "\"align\" is left, center, right or justify");
}

TextFieldAutoSize parseAutoSize(const std::string& s, const Where& where) {
    if (s == "none") return TextFieldAutoSize::None;
    if (s == "left") return TextFieldAutoSize::Left;
    if (s == "center") return TextFieldAutoSize::Center;
    if (s == "right") return TextFieldAutoSize::Right;
    fail(where, "\"autoSize\" is none, left, center or right");
}

}  // namespace

// Fills one Library from one document and is used once. Problems in the art leave as ArtError, and
// parse then drops the half-filled library with its only pointer.
class ArtReader {
public:
    explicit ArtReader(Library& lib) : lib_(lib) {}

    void read(Value doc) {
        const Where art = Where::of("art");
        if (!doc.isObject()) fail(art, "the file must hold an object");
        if (Value st = doc.find("stage")) {
            const Where stage = Where::of("stage");
            // A stage that is present but incomplete gets these fallbacks; with no stage at all
            // the library keeps the values it was constructed with.
            lib_.width_ = number(st, "width", 0, stage);
            lib_.height_ = number(st, "height", 0, stage);
            lib_.frameRate_ = number(st, "frameRate", 30, stage);
        }
        lib_.root_ = text(doc, "root", "", art);
        Value symbols = doc.find("symbols");
        if (!symbols || !symbols.isObject()) fail(art, "\"symbols\" must be an object");
        // Sorted order, not text order, decides how the made-up names are numbered and which of
        // several errors is reported. A symbol name given twice in the JSON has already been
        // reduced to its last definition here.
        for (Value def : symbols.byKey()) symbol(std::string(def.key()), def);
        // This has to wait until every symbol is registered, because references are stored as
        // names and may point forwards.
        for (auto& [name, sym] : lib_.symbols_) check(*sym);
        if (!lib_.root_.empty() && !lib_.has(lib_.root_)) fail(art, "the root symbol \"" + lib_.root_ + "\" is missing");
    }

private:
    // Registers a symbol under a name and gives the name. A symbol defined in place has the
    // kind of the key that holds it (`inlineKind`); a shape defined in place may be just its
    // list of shapes.
    std::string symbol(std::string name, Value def, const char* inlineKind = nullptr) {
        const Where where = Where::symbol(name);
        const bool shapeList = inlineKind && std::string_view(inlineKind) == "shape" && def.isArray();
        if (!def.isObject() && !shapeList) fail(where, "a symbol is an object");
        auto [placed, fresh] = lib_.symbols_.try_emplace(name);
        // Since repeated JSON keys are already merged, this catches clashes with made-up names: a
        // symbol the art itself calls "a#1" collides if the first definition in place belongs to
        // "a".
        if (!fresh) fail(where, "defined twice");
        // Definitions in place nest by recursion here; real art nests a handful deep.
        if (nesting_ >= kMaxNesting) {
            fail(where, "symbols defined in place nest more than " + std::to_string(kMaxNesting) + " deep");
        }
        // Lowers the depth again on every way out, including the early return for a list of shapes
        // and an exception.
        struct Nest {
            int& depth;
            explicit Nest(int& d) : depth(++d) {}
            ~Nest() { --depth; }
        } nest(nesting_);
        // Placed first, so that a symbol can refer to itself by name.
        auto& sym = *(placed->second = std::make_shared<Library::Symbol>());
        sym.name = name;
        // This must return before the lookups below: `find` on a list gives nothing, so the shapes
        // would be lost and the symbol left empty.
        if (shapeList) {
            sym.kind = Library::Symbol::Kind::Shape;
            drawShapes(sym.graphics, def, where);
            return name;
        }
        sym.className = text(def, "class", "", where);
        // For a definition in place the holding key settles the kind and any "type" inside is not
        // read. One held under "symbol" passes no kind and so follows its "type", or clip by
        // default.
        std::string type = inlineKind ? std::string(inlineKind) : text(def, "type", "clip", where);
        if (type == "clip") {
            sym.kind = Library::Symbol::Kind::Clip;
            clip(sym, def, where);
        } else if (type == "shape") {
            sym.kind = Library::Symbol::Kind::Shape;
            if (Value shapes = def.find("shapes")) drawShapes(sym.graphics, shapes, where);
        } else if (type == "text") {
            sym.kind = Library::Symbol::Kind::Text;
            textField(sym, def, where);
        } else if (type == "button") {
            sym.kind = Library::Symbol::Kind::Button;
            sym.up = stateSymbol(name, "up", def, where);
            sym.over = stateSymbol(name, "over", def, where);
            sym.down = stateSymbol(name, "down", def, where);
            sym.hit = stateSymbol(name, "hit", def, where);
        } else {
            fail(where, "\"type\" is clip, shape, text or button");
        }
        return name;
    }

    // A reference to a symbol: its name, or a definition in place (which becomes a symbol of
    // its own under a made-up name).
    std::string reference(const std::string& owner, Value v, const Where& where, const char* inlineKind = nullptr) {
        if (inlineKind) {
            // A bare name is refused here: "shape": "box" fails, while "symbol": "box" refers to
            // the symbol box.
            if (!v.isObject() && !(v.isArray() && std::string_view(inlineKind) == "shape")) {
                fail(where, std::string("\"") + inlineKind + "\" defines a symbol in place");
            }
            // The number runs on through the whole document and the owner's name is the prefix.
            // The first definition in place, inside "door", becomes "door#1", and one nested in
            // that becomes "door#1#2".
            return symbol(owner + "#" + std::to_string(++anonymous_), v, inlineKind);
        }
        if (v.isString()) return std::string(v.text());
        if (v.isObject()) return symbol(owner + "#" + std::to_string(++anonymous_), v);
        fail(where, "a symbol is referred to by name or defined in place");
    }

    std::string stateSymbol(const std::string& owner, const char* key, Value def, const Where& where) {
        Value v = def.find(key);
        // The empty name stands for a state that is not given; check skips it and buildOne passes
        // a null object for it.
        if (!v) return "";
        return reference(owner, v, where.named(" state ", key, false));
    }

    void textField(Library::Symbol& sym, Value def, const Where& where) {
        sym.text = text(def, "text", "", where);
        // Font, size and colour fall back to what TextStyle itself starts with, so changing those
        // defaults changes art that leaves them out. The other settings have their fallbacks
        // written here.
        sym.style.font = text(def, "font", sym.style.font, where);
        sym.style.size = number(def, "size", sym.style.size, where);
        sym.style.bold = flag(def, "bold", false, where);
        if (Value c = def.find("color")) sym.style.color = parseColor(c, where);
        sym.style.align = parseAlign(text(def, "align", "left", where), where);
        sym.style.multiline = flag(def, "multiline", false, where);
        sym.style.wordWrap = flag(def, "wordWrap", false, where);
        sym.style.leading = number(def, "leading", 0, where);
        sym.style.letterSpacing = number(def, "letterSpacing", 0, where);
        sym.textType = flag(def, "input", false, where) ? TextFieldType::Input : TextFieldType::Dynamic;
        sym.password = flag(def, "password", false, where);
        sym.boxWidth = number(def, "width", 100, where);
        sym.boxHeight = number(def, "height", 100, where);
        sym.autoSize = parseAutoSize(text(def, "autoSize", "none", where), where);
        sym.maxChars = integer(def, "maxChars", 0, 0, where);
        sym.restrict = text(def, "restrict", "", where);
        sym.selectable = flag(def, "selectable", true, where);
    }

    // Works in two passes, because the length of the timeline is known only after every layer has
    // been read. `last` grows to the highest frame that anything reaches, while keyframes that run
    // to the end are noted in `open` and get their duration afterwards.
    void clip(Library::Symbol& sym, Value def, const Where& where) {
        Timeline& tl = sym.timeline;
        tl.scene = text(def, "scene", "", where);
        int frames = integer(def, "frames", 1, 1, where);
        if (Value labels = def.find("labels")) {
            if (labels.isObject()) {
                // This form comes out ordered by label name, not by frame, and each name appears
                // once. The list form below keeps the order of the text and may repeat a name.
                for (Value frame : labels.byKey()) {
                    const std::string_view label = frame.key();
                    tl.labels.push_back(
                        {std::string(label),
                         wholeNumber(frame, "frame", 1, where.named(" label ", label, true))});
                }
            } else if (labels.isArray()) {
                for (Value l : labels) tl.labels.push_back({text(l, "name", "", where), integer(l, "frame", 1, 1, where)});
            } else {
                fail(where, "\"labels\" is an object of name: frame");
            }
        }
        // Keyframes without a duration last until the next keyframe of their layer, and the
        // last one to the end of the timeline.
        std::vector<std::pair<std::size_t, std::size_t>> open;
        int last = frames;
        for (auto& l : tl.labels) last = std::max(last, l.frame);
        if (Value layers = def.find("layers")) {
            if (!layers.isArray()) fail(where, "\"layers\" must be a list");
            tl.layers.reserve(layers.size());
            std::size_t li = 0;
            for (Value layer : layers) {
                const Where lw = where.item(" layer ", ++li);
                if (!layer.isObject()) fail(lw, "a layer is an object");
                // A layer with a "sound" is nothing but that sound: its "keys" are not read and no
                // entry goes into tl.layers, although it still counts in the layer numbers of
                // error messages.
                if (layer.find("sound")) {
                    TimelineSound s{text(layer, "sound", "", lw), integer(layer, "frame", 1, 1, lw)};
                    last = std::max(last, s.frame);
                    tl.sounds.push_back(std::move(s));
                    continue;
                }
                Layer out;
                out.name = text(layer, "name", "", lw);
                if (Value keys = layer.find("keys")) {
                    if (!keys.isArray()) fail(lw, "\"keys\" must be a list");
                    out.keyframes.reserve(keys.size());
                    std::size_t ki = 0;
                    for (Value key : keys) {
                        const Where kw = lw.item(" key ", ++ki);
                        if (!key.isObject()) fail(kw, "a keyframe is an object");
                        Keyframe k;
                        k.frame = integer(key, "frame", 1, 1, kw);
                        k.duration = integer(key, "duration", 0, 0, kw);
                        // The last frame covered is inclusive: frame 5 with duration 3 ends on 7.
                        // Both parts are bounded by kMaxFrames, so the sum fits an int.
                        if (k.duration > 0) last = std::max(last, k.frame + k.duration - 1);
                        last = std::max(last, k.frame);
                        k.placement = placement(sym.name, key, kw);
                        out.keyframes.push_back(std::move(k));
                    }
                }
                // Keys may be written in any order, but the durations below are differences
                // between neighbours and need them sorted. Keys at 1 and 6 give the first a
                // duration of 5; of two keys on the same frame, the one sorted first gets 0.
                std::sort(out.keyframes.begin(), out.keyframes.end(),
                          [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
                for (std::size_t k = 0; k < out.keyframes.size(); ++k) {
                    Keyframe& key = out.keyframes[k];
                    if (key.duration > 0) continue;
                    if (k + 1 < out.keyframes.size()) {
                        key.duration = out.keyframes[k + 1].frame - key.frame;
                    } else {
                        // The index is the place this layer is about to take in tl.layers. `li`
                        // would not do, since it starts at 1 and counts sound layers too.
                        open.emplace_back(tl.layers.size(), k);
                    }
                }
                tl.layers.push_back(std::move(out));
            }
        }
        for (auto [li, k] : open) {
            Keyframe& key = tl.layers[li].keyframes[k];
            // With a key at frame 1 here and another layer reaching frame 14, this one lasts 14 -
            // 1 + 1 = 14 frames. `last` is never below the key's own frame, so the result is at
            // least 1.
            key.duration = std::max(1, last - key.frame + 1);
        }
        // This can be more than the art's "frames", which is a minimum: a label, sound or keyframe
        // beyond it makes the timeline longer.
        tl.totalFrames = last;
        tl.finish();
    }

    // Gives no placement when the key names no symbol, which makes a blank keyframe that still
    // takes up its frames.
    std::optional<Placement> placement(const std::string& owner, Value key, const Where& where) {
        std::string symbol;
        // Every definition present is registered as a symbol, but only the last one found is
        // placed: button wins over clip, text and shape, and "symbol" wins over them all.
        for (const char* inlineKind : {"shape", "text", "clip", "button"}) {
            if (Value v = key.find(inlineKind)) symbol = reference(owner, v, where, inlineKind);
        }
        if (Value v = key.find("symbol")) symbol = reference(owner, v, where);
        if (symbol.empty()) return std::nullopt;
        Placement p;
        p.symbol = std::move(symbol);
        p.name = text(key, "name", "", where);
        p.x = number(key, "x", 0, where);
        p.y = number(key, "y", 0, where);
        double scale = number(key, "scale", 1, where);
        // "scale" is only the fallback for each axis: scale 2 with scaleX 3 gives 3 across and 2
        // down.
        p.scaleX = number(key, "scaleX", scale, where);
        p.scaleY = number(key, "scaleY", scale, where);
        p.rotation = number(key, "rotation", 0, where);
        p.alpha = number(key, "alpha", 1, where);
        p.visible = flag(key, "visible", true, where);
        if (Value t = key.find("tint")) {
            p.color = ColorTransform::tint(parseColor(t, where), number(key, "tintAmount", 1, where));
        }
        return p;
    }

    // Finds missing symbols while loading, so that the error can name the symbol that refers to
    // them; at build time a missing name merely gives null. Circular references pass, because a
    // symbol may show itself on a later frame, and build deals with the harmful ones.
    void check(const Library::Symbol& sym) {
        auto need = [&](const std::string& ref, const std::string& what) {
            if (!ref.empty() && !lib_.has(ref)) {
                fail(Where::symbol(sym.name),
                     what + " refers to the missing symbol \"" + ref + "\"");
            }
        };
        for (auto& layer : sym.timeline.layers) {
            for (auto& k : layer.keyframes) {
                if (k.placement) need(k.placement->symbol, "a keyframe");
            }
        }
        need(sym.up, "the up state");
        need(sym.over, "the over state");
        need(sym.down, "the down state");
        need(sym.hit, "the hit state");
    }

    // Deeper nesting is refused rather than read by recursion that deep.
    static constexpr int kMaxNesting = 32;

    Library& lib_;
    int anonymous_ = 0;
    int nesting_ = 0;
};

Library::Library() = default;
Library::~Library() = default;

std::shared_ptr<Library> Library::parse(std::string_view text) {
    // The reader copies the strings it keeps into the library, so the document can go when this
    // function returns. Syntax errors are turned into ArtError, the type used for mistakes in the
    // content as well.
    const FlatJson doc = [&] {
        try {
            return FlatJson::parse(text);
        } catch (const FlatJson::SyntaxError& e) {
            throw ArtError(std::string("art: not valid JSON: ") + e.what());
        }
    }();
    std::shared_ptr<Library> lib(new Library());
    ArtReader(*lib).read(doc.root());
    return lib;
}

bool Library::has(const std::string& symbol) const { return symbols_.find(symbol) != symbols_.end(); }

std::shared_ptr<DisplayObject> Library::create(const std::string& symbol) const {
    auto object = build(symbol);
    // Scripts wait until the whole tree exists. The call made for a button's state runs inside an
    // open BuildScope and leaves them to the outer call, whose own scopes have closed by the time
    // it gets here.
    if (object && !BuildScope::active()) MovieClip::runPendingScripts(*object);
    return object;
}

namespace {

// The symbols being built right now, outermost first: a symbol that shows itself on its own
// first frame (directly or through others) would be built forever.
std::vector<const Library::Symbol*>& building() {
    static std::vector<const Library::Symbol*> chain;
    return chain;
}

// Takes the symbol off the chain on every way out, also when a factory throws; a leftover entry
// would make later builds look nested and never reset the count.
struct Building {
    explicit Building(const Library::Symbol* s) { building().push_back(s); }
    ~Building() { building().pop_back(); }
};

// The objects one instantiation (an outermost build, with everything built inside it) may make:
// art whose symbols each place the next one twice would otherwise make millions.
constexpr int kMaxObjects = 100000;

// The tally of the current outermost build. Once `refused` is set it stays set until the next
// outermost build starts, so the rest of the tree is given up quickly.
struct Instantiation {
    int objects = 0;
    bool refused = false;
};

Instantiation& instantiation() {
    static Instantiation current;
    return current;
}

}  // namespace

// Gives null for an unknown name, for a symbol inside itself and for a build that grew too large.
// In the second case only that instance is left out and the rest goes on; in the last the whole
// outermost object is dropped.
std::shared_ptr<DisplayObject> Library::build(const std::string& name) const {
    auto it = symbols_.find(name);
    if (it == symbols_.end()) return nullptr;
    const Symbol& sym = *it->second;
    auto& chain = building();
    auto& made = instantiation();
    const bool outermost = chain.empty();
    if (outermost) made = Instantiation{};
    if (made.refused) return nullptr;
    // The chain is also cut at 64 symbols deep, which bounds the recursion for long chains without
    // a repeat; those get the same message.
    if (std::find(chain.begin(), chain.end(), &sym) != chain.end() || chain.size() >= 64) {
        trace("Library: \"" + name + "\" contains itself; that instance is left out");
        return nullptr;
    }
    // Object 100000 is still made and the next is refused. A nesting of only 17 levels, each
    // placing the next twice, would already pass the limit with 2^17 - 1 = 131071 objects.
    if (++made.objects > kMaxObjects) {
        made.refused = true;
        // The chain can't be empty here: an outermost build has just reset the count, so its own
        // object is number 1.
        trace("Library: \"" + chain.front()->name + "\" would make more than " + std::to_string(kMaxObjects) +
              " objects; it is not built");
        return nullptr;
    }
    // Must stay on the chain while buildOne runs, since nested builds look there for repeats and
    // use it to tell that they are not outermost.
    Building guard(&sym);
    auto object = buildOne(sym);
    if (outermost && made.refused) return nullptr;  // nothing of a refused instantiation is kept
    return object;
}

std::shared_ptr<DisplayObject> Library::buildOne(const Symbol& sym) const {
    switch (sym.kind) {
        case Symbol::Kind::Shape: {
            auto shape = std::make_shared<Shape>();
            shape->graphics() = sym.graphics;
            return shape;
        }
        case Symbol::Kind::Text: {
            auto field = std::make_shared<TextField>();
            field->setTextStyle(sym.style);
            field->setType(sym.textType);
            field->setDisplayAsPassword(sym.password);
            field->setWidth(sym.boxWidth);
            field->setHeight(sym.boxHeight);
            field->setMaxChars(sym.maxChars);
            field->setRestrict(sym.restrict);
            field->setSelectable(sym.selectable);
            field->setText(sym.text);
            field->setAutoSize(sym.autoSize);
            return field;
        }
        case Symbol::Kind::Button: {
            // While this scope is open, `create` leaves pending scripts alone, so a state's
            // scripts don't run before the button exists.
            BuildScope building;
            auto state = [&](const std::string& s) { return s.empty() ? nullptr : create(s); };
            // C++ leaves the order of these four calls open, so nothing may depend on which state
            // is built first. A symbol used for two states is built twice, as separate objects.
            return std::make_shared<SimpleButton>(state(sym.up), state(sym.over), state(sym.down), state(sym.hit));
        }
        case Symbol::Kind::Clip: break;
    }
    BuildScope building;
    const Factory* factory = nullptr;
    // A factory registered under the symbol's own name wins over one for its class, so a single
    // symbol can be given different behaviour from others of that class.
    if (auto f = classes_.find(sym.name); f != classes_.end()) {
        factory = &f->second;
    } else if (auto c = classes_.find(sym.className); !sym.className.empty() && c != classes_.end()) {
        factory = &c->second;
    }
    auto self = shared_from_this();
    // The pointer aims at the timeline but shares ownership of the library, so whoever holds it
    // keeps all the symbols alive. It must be pending before the object is constructed, because it
    // is during construction that it gets taken.
    PendingTimeline pending(std::shared_ptr<const Timeline>(self, &sym.timeline), self);
    // An entry holding an empty function is treated like no entry and gives a plain MovieClip. A
    // factory may also return null, which is passed on without a message.
    std::shared_ptr<DisplayObject> object = factory && *factory ? (*factory)() : std::make_shared<MovieClip>();
    if (object && !pending.taken()) {
        trace("Library: the class made for \"" + sym.name + "\" is no Sprite; its timeline is not built");
    }
    return object;
}

void Library::registerClass(const std::string& symbolOrClass, Factory factory) {
    // The key may be a symbol's name or a class name, as buildOne looks up both. Registering a key
    // again replaces its factory for later builds and leaves existing objects as they are.
    classes_[symbolOrClass] = ModuleCode::keep(std::move(factory));
}

void Library::setSound(const std::string& name, Sound sound) { sounds_[name] = std::move(sound); }

const Sound* Library::sound(const std::string& name) const {
    auto it = sounds_.find(name);
    // The pointer leads into the library's own table, so it must not be kept longer than the
    // library.
    return it == sounds_.end() ? nullptr : &it->second;
}

std::shared_ptr<const Timeline> Library::timeline(const std::string& symbol) const {
    auto it = symbols_.find(symbol);
    if (it == symbols_.end() || it->second->kind != Symbol::Kind::Clip) return nullptr;
    // Shares ownership of the library, as in buildOne, so the timeline stays usable after the
    // caller lets the library go.
    return std::shared_ptr<const Timeline>(shared_from_this(), &it->second->timeline);
}

}  // namespace tq
