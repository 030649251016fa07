/*
 * Keeps a field's text as UTF-8 while counting lengths, selections and format runs in characters,
 * so edits convert positions to byte offsets through charStarts. Changes to text, style or box go
 * through changed, which raises a version number and refits an auto-sized box; metrics measures
 * again only when that version has moved on. Editing by the user works on input fields alone and
 * sends a change event, which setting text from code does not.
 */
#include "platform/display/TextField.h"

#include <algorithm>

#include "platform/display/Stage.h"
#include "platform/io/Utf8.h"

namespace tq {

namespace {

// Byte offsets of character starts in UTF-8 text, with the end as the last entry.
std::vector<std::size_t> charStarts(const std::string& s) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character, so they are not starts. The bytes C3 A9
        // 21, two characters, give 0, 2 and the end 3.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(s.size());
    return starts;
}

std::vector<std::uint32_t> decode(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The high bits of the first byte tell how many bytes follow. A byte that cannot begin a
        // character gives -1 and is skipped.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            ++i;
            continue;
        }
        // The shifted mask keeps the payload bits of the first byte: for C3 A9 it leaves 3, and
        // the next byte makes it 3 * 64 + 0x29 = 0xE9.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        std::size_t j = 1;
        // The length test keeps a sequence cut off at the end from reading past the string.
        for (; j <= static_cast<std::size_t>(extra) && i + j < s.size(); ++j) cp = (cp << 6) | (s[i + j] & 0x3F);
        out.push_back(cp);
        i += j;
    }
    return out;
}


}  // namespace

TextField::TextField() = default;

void TextField::changed() {
    // Raised before fitBox, which would otherwise fit the box to the old measurements.
    ++version_;
    markChanged();
    fitBox();
}

void TextField::setText(const std::string& text) {
    // The same text still counts as a change when format runs exist, because setting text removes
    // them.
    if (text == text_ && runs_.empty()) return;
    text_ = text;
    runs_.clear();
    // Typing goes on after a text that code has put in.
    selectionBegin_ = selectionEnd_ = length();
    changed();
}

void TextField::appendText(const std::string& more) {
    if (more.empty()) return;
    // The caret follows the added text only if it stood at the end with nothing selected;
    // otherwise the selection stays put.
    bool atEnd = selectionBegin_ == selectionEnd_ && selectionEnd_ == length();
    text_ += more;
    if (atEnd) selectionBegin_ = selectionEnd_ = length();
    changed();
}

// The list holds one extra entry for the end. Each call scans the whole text.
int TextField::length() const { return static_cast<int>(charStarts(text_).size()) - 1; }

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    int n = length();
    // A negative begin means the whole text. Other ranges are cut to fit: 7 to 20 in a text of 10
    // characters becomes 7 to 10.
    if (begin < 0) begin = 0, end = n;
    begin = std::clamp(begin, 0, n);
    end = std::clamp(end, begin, n);
    if (begin == end || format == TextFormat{}) return;
    runs_.push_back({begin, end, format});
    changed();
}

void TextField::setType(TextFieldType t) {
    if (type_ == t) return;
    type_ = t;
    changed();
}

void TextField::setDisplayAsPassword(bool v) {
    if (password_ == v) return;
    password_ = v;
    changed();
}

std::string TextField::displayText() const {
    if (!password_) return text_;
    std::string bullets;
    // One bullet per character, so caret and selection positions fit the shown text as well as the
    // real one.
    for (int i = 0, n = length(); i < n; ++i) bullets += "\u2022";
    return bullets;
}

void TextField::setTextStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    changed();
}

void TextField::setFont(std::string font) { setStyle(&TextStyle::font, std::move(font)); }
void TextField::setSize(double size) { setStyle(&TextStyle::size, size); }
void TextField::setTextColor(std::uint32_t color) { setStyle(&TextStyle::color, color); }
void TextField::setBold(bool v) { setStyle(&TextStyle::bold, v); }
void TextField::setAlign(TextAlign a) { setStyle(&TextStyle::align, a); }
void TextField::setMultiline(bool v) { setStyle(&TextStyle::multiline, v); }
void TextField::setWordWrap(bool v) { setStyle(&TextStyle::wordWrap, v); }

void TextField::setAutoSize(TextFieldAutoSize a) {
    if (autoSize_ == a) return;
    autoSize_ = a;
    changed();
}

double TextField::width() const { return boxWidth_ * std::abs(scaleX()); }
double TextField::height() const { return boxHeight_ * std::abs(scaleY()); }

void TextField::setWidth(double w) {
    double s = std::abs(scaleX());
    // The box is kept in the field's own units: at scale 2, a width of 100 stores 50. At scale 0
    // the value is stored undivided.
    w = std::max(0.0, s > 0 ? w / s : w);
    if (w == boxWidth_) return;
    boxWidth_ = w;
    changed();
}

void TextField::setHeight(double h) {
    double s = std::abs(scaleY());
    h = std::max(0.0, s > 0 ? h / s : h);
    if (h == boxHeight_) return;
    boxHeight_ = h;
    changed();
}

const TextMetrics& TextField::metrics() const {
    if (measuredVersion_ != version_) {
        // Lines wrap inside the gutters on both sides, and the wrap width stays at least 1 in a
        // very narrow box.
        double wrap = style_.wordWrap ? std::max(1.0, boxWidth_ - 2 * GUTTER) : 0;
        std::string shown = displayText();
        if (shown.empty()) {
            // An empty field is one line high, so an auto-sized field stays a place to type into.
            metrics_ = measureText("X", style_, 0);
            metrics_.width = 0;
        } else {
            metrics_ = measureText(shown, style_, wrap, runs_);
        }
        measuredVersion_ = version_;
    }
    return metrics_;
}

double TextField::textWidth() const { return metrics().width; }
double TextField::textHeight() const { return metrics().height; }
int TextField::numLines() const { return std::max(1, metrics().lines); }

void TextField::fitBox() {
    if (autoSize_ == TextFieldAutoSize::None) return;
    // With word wrap the width stays as set and only the height follows the text.
    double w = boxWidth_, h = textHeight() + 2 * GUTTER;
    if (!style_.wordWrap) w = textWidth() + 2 * GUTTER;
    if (w != boxWidth_) {
        // Kept to the left edge, the centre or the right edge, in the parent's units.
        double grow = (w - boxWidth_) * scaleX();
        double x0 = x();
        // Read before setX, so that keepTimelineControl gets the state from before this automatic
        // shift. Growing from 100 to 140 at scale 1 moves a centred field left by 20 and a
        // right-aligned one by 40.
        bool moved = movedByCode();
        if (autoSize_ == TextFieldAutoSize::Center) setX(x0 - grow / 2);
        if (autoSize_ == TextFieldAutoSize::Right) setX(x0 - grow);
        keepTimelineControl(moved);
    }
    if (w != boxWidth_ || h != boxHeight_) {
        boxWidth_ = w;
        boxHeight_ = h;
        // Marks the new box as changed without calling changed, which would enter fitBox again.
        ++version_;
        measuredVersion_ = 0;
        markChanged();
    }
}

void TextField::setSelection(int begin, int end) {
    int n = length();
    // The end may lie before the beginning; it is the caret, and editing sorts the two. Only a
    // redraw is needed, as the text's measurements stay the same.
    selectionBegin_ = std::clamp(begin, 0, n);
    selectionEnd_ = std::clamp(end, 0, n);
    markChanged();
}

bool TextField::hasFocus() const {
    Stage* s = stage();
    return s && s->focus() == this;
}

bool TextField::allowed(std::uint32_t cp) const {
    if (restrict_.empty()) return true;
    auto chars = decode(restrict_);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // A dash between two characters makes a range, while one at the start or end stands for
        // itself. In "a-z0" the range uses three characters, and the loop goes on at 0.
        if (i + 2 < chars.size() && chars[i + 1] == '-') {
            if (cp >= chars[i] && cp <= chars[i + 2]) return true;
            i += 2;
        } else if (chars[i] == cp) {
            return true;
        }
    }
    return false;
}

void TextField::typeText(const std::string& utf8) {
    if (type_ != TextFieldType::Input) return;
    auto starts = charStarts(text_);
    int n = static_cast<int>(starts.size()) - 1;
    int b = std::min(selectionBegin_, selectionEnd_), e = std::max(selectionBegin_, selectionEnd_);
    b = std::clamp(b, 0, n), e = std::clamp(e, 0, n);
    // Selected characters will be replaced, so they free room: a limit of 10 with 8 characters, 3
    // of them selected, leaves 10 - (8 - 3) = 5. A limit of 0 means practically none.
    int room = maxChars_ > 0 ? maxChars_ - (n - (e - b)) : 1 << 30;
    std::string insert;
    int added = 0;
    for (std::uint32_t cp : decode(utf8)) {
        if (added >= room) break;
        // Both kinds of line break are stored as a carriage return and are not checked against
        // restrict_. A single-line field drops them.
        if (cp == '\n' || cp == '\r') {
            if (!style_.multiline) continue;
            cp = '\r';
        } else if (cp < 0x20 || !allowed(cp)) {
            continue;
        }
        appendUtf8(insert, cp);
        ++added;
    }
    // Only an empty string typed over a selection passes both tests with nothing to insert, and it
    // deletes the selection.
    if (insert.empty() && b == e) return;
    if (insert.empty() && !utf8.empty()) return;  // nothing allowed was typed: keep the selection
    text_ = text_.substr(0, starts[b]) + insert + text_.substr(starts[e]);
    // The runs' positions belong to the old text, so they are dropped with it.
    runs_.clear();
    selectionBegin_ = selectionEnd_ = b + added;
    changed();
    // Sent last, so a handler finds text, caret and box up to date.
    dispatchEvent(Event::CHANGE, true);
}

void TextField::typeBackspace() { erase(-1); }

void TextField::typeDelete() { erase(+1); }

void TextField::erase(int direction) {
    if (type_ != TextFieldType::Input) return;
    auto starts = charStarts(text_);
    int n = static_cast<int>(starts.size()) - 1;
    int b = std::clamp(std::min(selectionBegin_, selectionEnd_), 0, n);
    int e = std::clamp(std::max(selectionBegin_, selectionEnd_), 0, n);
    if (b == e) {
        // No selection: the character before the caret, or after it.
        if (direction < 0) {
            if (b == 0) return;
            --b;
        } else {
            if (e == n) return;
            ++e;
        }
    }
    // With "abc" and the caret after b, backspace leaves "ac" with the caret at 1, and delete
    // leaves "ab" with the caret at 2. A selection is removed whole in either direction.
    text_ = text_.substr(0, starts[b]) + text_.substr(starts[e]);
    runs_.clear();
    selectionBegin_ = selectionEnd_ = b;
    changed();
    dispatchEvent(Event::CHANGE, true);
}

void TextField::moveCaret(int delta) {
    // Counts from the caret end of a selection, which then collapses. At either end of the text
    // the caret stays put.
    int caret = std::clamp(selectionEnd_ + delta, 0, length());
    selectionBegin_ = selectionEnd_ = caret;
    markChanged();
}

}  // namespace tq
