#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/render/TextLayout.h"

namespace tq {

enum class TextFieldType { Dynamic, Input };
enum class TextFieldAutoSize { None, Left, Center, Right };

// A box of text. Lines break at "\r" or "\n" (and, with word wrap, at the box's width). The
// text is laid out GUTTER units inside the box. Indexes (caret, selection, maxChars) count
// characters, not bytes. "change" (bubbling) is sent when the pupil edits an input field,
// never when code sets the text.
class TextField : public DisplayObject {
public:
    static constexpr double GUTTER = 2;

    TextField();

    const std::string& text() const { return text_; }
    // Puts the caret after the new text. Copied here, so that no string a module's code
    // allocated ends up freed by the host's (which would hold its code open).
    void setText(const std::string& text);
    void appendText(const std::string& more);
    int length() const;

    TextFieldType type() const { return type_; }
    void setType(TextFieldType t);
    // Shows one bullet per character.
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool v);
    // The text as drawn: the text, or bullets for a password field.
    std::string displayText() const;

    // Formats over ranges of the text, drawn over the field's own style in the order they were
    // set. Indexes count characters, end exclusive; begin < 0 means the whole text. A new text
    // (set, typed or erased) clears them, so it takes the field's own style.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    const std::vector<TextRun>& textRuns() const { return runs_; }

    const TextStyle& textStyle() const { return style_; }
    void setTextStyle(const TextStyle& style);
    const std::string& font() const { return style_.font; }
    void setFont(std::string font);
    double size() const { return style_.size; }
    void setSize(double size);
    std::uint32_t textColor() const { return style_.color; }
    void setTextColor(std::uint32_t color);
    bool bold() const { return style_.bold; }
    void setBold(bool v);
    TextAlign align() const { return style_.align; }
    void setAlign(TextAlign a);
    bool multiline() const { return style_.multiline; }
    void setMultiline(bool v);
    bool wordWrap() const { return style_.wordWrap; }
    void setWordWrap(bool v);

    // With auto-size the box follows the text: its width (without word wrap) and height are the
    // text's size plus the gutters, kept to the left edge, the centre or the right edge.
    TextFieldAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextFieldAutoSize a);

    // The box, in own units (the object's scale applies on top).
    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    // Setting width or height sets the box, not the scale.
    double width() const override;
    void setWidth(double w) override;
    double height() const override;
    void setHeight(double h) override;

    // The measured size of the text as the renderer lays it out (an empty text is one line
    // high and 0 wide).
    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    // At most this many characters can be typed; 0 for no limit.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n; }
    // The characters the pupil can type: single characters and ranges ("0-9,"); empty allows all.
    const std::string& restrict() const { return restrict_; }
    void setRestrict(std::string chars) { restrict_ = std::move(chars); }
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }

    int caretIndex() const { return selectionEnd_; }
    int selectionBeginIndex() const { return selectionBegin_; }
    int selectionEndIndex() const { return selectionEnd_; }
    // Indexes are clamped to the text.
    void setSelection(int begin, int end);

    // Whether this field has the keyboard focus of its stage.
    bool hasFocus() const;

    // Edits as the pupil makes them (the stage calls these for the focused input field):
    // typed text replaces the selection, held to restrict and maxChars; each sends "change"
    // when the text changed.
    void typeText(const std::string& utf8);
    void typeBackspace();
    void typeDelete();
    void moveCaret(int delta);

    // Grows whenever the text, its format or the box changes, so a renderer can keep its
    // laid-out text until then.
    std::uint64_t version() const { return version_; }

    Rectangle contentBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }
    bool hitContent(Point local) const override { return contentBounds().contains(local.x, local.y); }

private:
    // Backspace (-1) or delete (+1): the selection, else one character beside the caret.
    void erase(int direction);
    // Changes one part of the text's style.
    template <class T>
    void setStyle(T TextStyle::*part, T value) {
        TextStyle s = style_;
        s.*part = std::move(value);
        setTextStyle(s);
    }

    void changed();
    void fitBox();
    const TextMetrics& metrics() const;
    bool allowed(std::uint32_t codepoint) const;

    std::string text_;
    TextFieldType type_ = TextFieldType::Dynamic;
    bool password_ = false;
    TextStyle style_;
    std::vector<TextRun> runs_;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::None;
    double boxWidth_ = 100, boxHeight_ = 100;
    int maxChars_ = 0;
    std::string restrict_;
    bool selectable_ = true;
    int selectionBegin_ = 0, selectionEnd_ = 0;
    std::uint64_t version_ = 1;
    mutable std::uint64_t measuredVersion_ = 0;
    mutable TextMetrics metrics_;
};

}  // namespace tq
