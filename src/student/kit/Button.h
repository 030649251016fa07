#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "src/event/practice/MouseTarget.h"

namespace practice {

class Group;

// The practice views' push button over a look clip (Image) and a label (Text). It can stand
// alone or be one member of a radio group. Three states: clickable (idle, over or down look),
// selected (check = true: down look, takes no clicks) and disabled (enabled = false: the
// disabled look at half alpha). A skin (ButtonStyle_1, ButtonStyle_2) binds the two parts.
class Button : public tq::MovieClip, public MouseTarget {
public:
    // The looks, as indexes into the frame labels of Image.
    static constexpr int RED = 0, YELLOW = 1, GREEN = 2, BLUE = 3, BLACK = 4, SKY = 5, OVER = 6, DOWN = 7,
                         OVER2 = 8, DOWN2 = 9;
    static constexpr int LOOK_COUNT = 10;
    static const char* const LOOKS[LOOK_COUNT];
    // Pointer event name to typeCode.
    static const std::map<std::string, int> event;

    Button();
    ~Button() override;

    int typeCode = 0;
    std::string alt;
    // The key of the option the button stands for ("laver", "type", "next" ...).
    std::string type;
    // The button's value: a level, a course, an option, or a display time in seconds.
    double code = 0;
    // A completed click on the button.
    std::function<void(Button&)> chang;
    // The pointer entering or leaving; typeCode tells which (3 or 4).
    std::function<void(Button&)> overChang;
    std::shared_ptr<Group> group;

    // What the stage mouse relay reaches: filled while the button takes clicks.
    std::function<void(tq::MouseEvent&)> mouseDown, mouseMove, mouseUp, mouseOver, mouseOut;

    std::shared_ptr<tq::MovieClip> Image;
    std::shared_ptr<tq::TextField> Text;

    // Binds the parts: the label takes no pointer, the editor's scale moves onto Image so the
    // label is not stretched, Image is the hit area, the label is Image's width less 8, at x 4.
    void init();
    // Leaves the button clickable and unselected, whatever it was before.
    void setData(const std::string& label, std::function<void(Button&)> chang, double code = 0,
                 std::shared_ptr<Group> group = nullptr, std::string type = "", std::string alt = "");
    // Empties everything and leaves the button idle and deaf to clicks.
    void releaseData();

    std::string text() const;
    virtual void setText(const std::string& label);
    // Stretches the look to width w and lays the label out again, centred on it.
    void setLookWidth(double w);

    // The idle look (views use 1 yellow, 2 green, 3 blue).
    int style() const { return idleLook_; }
    void setStyle(int look);
    // Adds n to the over and down looks, again at every call: 2 gives "over2" and "down2",
    // -2 gives "black" and "sky". Looks beyond the labels show the nearest one.
    void setOverStyle(int n);
    int overLook() const { return overLook_; }
    int downLook() const { return downLook_; }

    // Read: whether the button takes clicks now. Set true: selected (and its group's target);
    // set false: clickable.
    bool check() const { return clickable_; }
    void setCheck(bool selected);
    bool enabled() const { return clickable_; }
    void setEnabled(bool on);

    // The label of the look Image shows now.
    std::string look() const;

    // The relay's calls while clickable: the first two only write their debug lines.
    void down(tq::MouseEvent& e);
    void up(tq::MouseEvent& e);
    void move(tq::MouseEvent& e);
    void over(tq::MouseEvent& e);
    void out(tq::MouseEvent& e);

    bool mouseCall(Call which, tq::MouseEvent& e) override;

protected:
    // The label's vertical place for its text.
    virtual void centreLabel();
    // The label's width and x.
    virtual void layLabel();
    // Moves a scale the button was given onto Image and lays the label out again.
    virtual void takeScale();

private:
    void showLook(int index);
    void becomeClickable();
    void becomeDeaf();
    void fillSlots();
    void emptySlots();
    void attachHandlers();
    void detachHandlers();

    void onPress(tq::MouseEvent& e);
    void onRelease(tq::MouseEvent& e);
    void onReleaseOutside();
    void onEnter(tq::MouseEvent& e);
    void onLeave(tq::MouseEvent& e);
    void callOverChang();

    bool clickable_ = false;
    int idleLook_ = RED;
    int overLook_ = OVER;
    int downLook_ = DOWN;
    int disabledLook_ = BLACK;
    bool pressed_ = false;
    tq::ListenerId press_ = 0, release_ = 0, moveOver_ = 0, enter_ = 0, leave_ = 0, outside_ = 0;
    std::weak_ptr<tq::Stage> outsideStage_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace practice
