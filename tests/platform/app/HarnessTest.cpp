/*
 * Drives a Harness the way a user would drive a program: display objects are put on its stage,
 * clicked, typed into or dragged, and the tests compare what listeners heard with the exact
 * expected list. Objects are addressed by dotted paths of their names, such as panel.ok, so a test
 * must name and add its objects before it acts on them. An action that cannot be done returns
 * false or null, and the reason is then read from message(). Other tests cover virtual time,
 * activation, console capture and screenshots read back from a PNG file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Console.h"
#include "platform/app/Harness.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Image.h"
#include "tests/fixtures/TempDir.h"

namespace tq {
namespace {

// The rectangle is drawn from the sprite's own origin, so x and y place its top left corner and
// its local centre is (w/2, h/2). The click tests rely on that centre.
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h, std::uint32_t rgb) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// The type must be set to Input: a TextField left at its default type is refused by type(), as the
// label in the typing test shows.
std::shared_ptr<TextField> inputField(const std::string& name) {
    auto f = std::make_shared<TextField>();
    f->setName(name);
    f->setType(TextFieldType::Input);
    f->setWidth(200);
    f->setHeight(30);
    return f;
}

// The panel scales x by 2, turns a quarter and then moves by (200, 50). The centre of ok, local
// (20, 10), becomes (40, 10), then (-10, 40), then stage (190, 90). The centre of cancel, (70, 10)
// in the panel, ends at (190, 190). A click that skipped part of the transform would miss or hit
// the wrong box.
TEST(Harness, ClickThroughATransformedParentReachesTheRightListener) {
    Harness h(400, 300);
    auto panel = std::make_shared<Sprite>();
    panel->setName("panel");
    panel->setX(200);
    panel->setY(50);
    panel->setRotation(90);
    panel->setScaleX(2);
    auto ok = box("ok", 0, 0, 40, 20, 0x00AA00);
    auto cancel = box("cancel", 50, 0, 40, 20, 0xAA0000);
    panel->addChild(ok);
    panel->addChild(cancel);
    h.stage().addChild(panel);

    std::vector<std::string> heard;
    ok->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        auto* m = e.as<MouseEvent>();
        heard.push_back("ok at " + std::to_string(static_cast<int>(m->localX())) + "," +
                        std::to_string(static_cast<int>(m->localY())));
    });
    cancel->addEventListener(MouseEvent::CLICK, [&](Event&) { heard.push_back("cancel"); });
    // The panel hears the clicks of both children by bubbling. The target stays the child that was
    // hit, which is why its name can be told here.
    panel->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        heard.push_back("panel hears " + e.targetAs<DisplayObject>()->name());
    });

    ASSERT_TRUE(h.click("panel.ok")) << h.message();
    EXPECT_EQ(heard, (std::vector<std::string>{"ok at 20,10", "panel hears ok"}));
    // Emptied so that the second comparison holds the events of the second click alone.
    heard.clear();
    ASSERT_TRUE(h.click("panel.cancel")) << h.message();
    EXPECT_EQ(heard, (std::vector<std::string>{"cancel", "panel hears cancel"}));
}

TEST(Harness, FindSaysWhatWasThereInstead) {
    Harness h;
    auto form = std::make_shared<Sprite>();
    form->setName("form");
    form->addChild(inputField("id_txt"));
    form->addChild(inputField("pw_txt"));
    h.stage().addChild(form);

    // A path starts below the stage unless a second argument gives another root, so both calls
    // reach the same field.
    EXPECT_EQ(h.find("form.pw_txt")->name(), "pw_txt");
    EXPECT_EQ(h.find("pw_txt", form.get())->name(), "pw_txt");
    // The message names the last object the path did reach, with its path from the stage, and
    // lists that object's children. For form.nope that is stage.form and its two fields.
    EXPECT_EQ(h.find("form.nope"), nullptr);
    EXPECT_EQ(h.message(), "no 'nope' in 'stage.form' (children: id_txt, pw_txt)");
    EXPECT_EQ(h.find("form.id_txt.inner"), nullptr);
    EXPECT_EQ(h.message(), "'stage.form.id_txt' holds no children, so no 'inner'");
    EXPECT_FALSE(h.click("missing"));
    EXPECT_NE(h.message().find("no 'missing'"), std::string::npos);
    // The path resolves, but to a TextField, which is no Sprite. A wrong type gives null and a
    // message just as a wrong name does.
    EXPECT_EQ(h.find<Sprite>("form.id_txt"), nullptr);
    EXPECT_FALSE(h.message().empty());

    // Added after the form, the cover lies above it and spans the field's centre at (100, 15). The
    // click still counts as done, since the pointer was pressed there, so only the message tells
    // that another object took it.
    auto cover = box("cover", 0, 0, 400, 400, 0);
    h.stage().addChild(cover);
    EXPECT_TRUE(h.click("form.pw_txt"));
    EXPECT_EQ(h.message(), "form.pw_txt does not take the pointer at its centre; cover does");

    // The child is found through the given root, yet that root was never added to the stage, so
    // there is no stage position to click.
    auto offStage = std::make_shared<Sprite>();
    auto child = box("child", 0, 0, 10, 10, 0);
    offStage->addChild(child);
    EXPECT_FALSE(h.click("child", offStage.get()));
    EXPECT_EQ(h.message(), "child is not on the stage");
}

TEST(Harness, TypesKoreanTextAndKeysIntoTheFocusedField) {
    Harness h;
    auto form = std::make_shared<Sprite>();
    form->setName("form");
    auto id = inputField("id_txt");
    auto pw = inputField("pw_txt");
    form->addChild(id);
    form->addChild(pw);
    h.stage().addChild(form);
    std::vector<int> keys;
    h.stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        // The listener sits on the stage and would hear key events from other targets too. The
        // check keeps those that bubbled up from the id field.
        if (e.target() == id.get()) keys.push_back(e.as<KeyboardEvent>()->keyCode());
    });

    ASSERT_TRUE(h.type("form.id_txt", "홍길동ab"));
    EXPECT_EQ(id->text(), "홍길동ab");
    EXPECT_TRUE(id->hasFocus());
    // Backspace takes off the last character, the b, and leaves the Korean syllables whole.
    ASSERT_TRUE(h.key("BACKSPACE"));
    EXPECT_EQ(id->text(), "홍길동a");
    ASSERT_TRUE(h.key("ENTER"));
    // Only the two named keys are listed, 8 for BACKSPACE and 13 for ENTER. The text typed before
    // them adds no key codes, so type() delivers characters without KEY_DOWN events on this field.
    EXPECT_EQ(keys, (std::vector<int>{8, 13})) << "keys reach the focused field and bubble to the stage";
    EXPECT_FALSE(h.key("PAGEUP"));

    // No click or setFocus is needed in between: type() moves the focus to the field it names, and
    // the first field keeps its text.
    ASSERT_TRUE(h.type("form.pw_txt", "1234"));
    EXPECT_EQ(pw->text(), "1234");
    EXPECT_EQ(id->text(), "홍길동a") << "typing moved the focus";
    EXPECT_FALSE(h.type("form", "x")) << "not a text field";
    auto label = std::make_shared<TextField>();
    label->setName("label");
    form->addChild(label);
    EXPECT_FALSE(h.type("form.label", "x"));
    EXPECT_EQ(h.message(), "form.label is not an input field");
}

TEST(Harness, DeactivateAndActivateReachTheStageOncePerChange) {
    Harness h;
    std::vector<std::string> heard;
    h.stage().addEventListener(Event::DEACTIVATE, [&](Event& e) { heard.push_back(e.type()); });
    h.stage().addEventListener(Event::ACTIVATE, [&](Event& e) { heard.push_back(e.type()); });
    // A new harness counts as active, so this call is no change and must send nothing. The second
    // deactivate() below is swallowed for the same reason, which leaves one event for each real
    // change.
    h.activate();  // already active
    h.deactivate();
    h.deactivate();
    h.activate();
    EXPECT_EQ(heard, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST(Harness, AdvanceRunsFramesOnVirtualTime) {
    // The third argument is the frame rate: at 30 frames a second one frame takes about 33.3 ms,
    // so 1000 ms hold 30. The tolerance of 1 below allows for a frame that falls right on either
    // end.
    Harness h(100, 100, 30);
    int frames = 0;
    h.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    h.advance(1000);
    EXPECT_NEAR(frames, 30, 1);
}

TEST(Harness, DragMovesWithTheButtonHeld) {
    Harness h(200, 200);
    auto pad = box("pad", 0, 0, 200, 200, 0xCCCCCC);
    h.stage().addChild(pad);
    std::vector<std::string> heard;
    pad->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { heard.push_back("down"); });
    pad->addEventListener(MouseEvent::MOUSE_MOVE, [&](Event& e) {
        // Moves made without the button are left out, so a move that only brings the pointer to
        // the starting point would not disturb the list.
        if (e.as<MouseEvent>()->buttonDown()) heard.push_back("drag");
    });
    pad->addEventListener(MouseEvent::MOUSE_UP, [&](Event& e) {
        heard.push_back("up at " + std::to_string(static_cast<int>(e.as<MouseEvent>()->stageX())));
    });
    // The last argument is the number of moves between press and release: 4 gives four drag
    // entries. The release comes at the end point, hence stageX 110.
    h.drag(10, 10, 110, 10, 4);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "drag", "drag", "drag", "drag", "up at 110"}));
}

TEST(Harness, CapturesTheConsoleWhileItLives) {
    std::vector<std::string> outside;
    // This sink stands for whatever was listening before. The harness must take its place while it
    // lives and put it back when destroyed, so only the line traced after the inner block arrives
    // here.
    setTraceSink([&](std::string_view line) { outside.emplace_back(line); });
    {
        Harness h;
        trace("inside the harness");
        trace("inside again");
        EXPECT_TRUE(h.traced("inside"));
        EXPECT_FALSE(h.traced("elsewhere"));
        // Lines are matched by a part of their text: both lines contain "inside", but only the
        // second contains "again".
        EXPECT_EQ(h.tracedCount("inside"), 2);
        EXPECT_EQ(h.tracedCount("again"), 1);
        h.clearTrace();
        EXPECT_TRUE(h.trace().empty());
    }
    trace("after the harness");
    // The sink refers to the local vector, so it is taken away before the vector goes out of
    // scope.
    setTraceSink({});
    EXPECT_EQ(outside, (std::vector<std::string>{"after the harness"}));
}

TEST(Harness, ScreenshotsShowKoreanText) {
    Harness h(320, 120);
    h.stage().addChild(box("panel", 10, 10, 300, 100, 0xFFF2CC));
    auto title = std::make_shared<TextField>();
    title->setSize(32);
    title->setTextColor(0x203060);
    title->setWidth(280);
    title->setHeight(50);
    title->setX(20);
    title->setY(35);
    title->setText("안녕하세요 주산");
    h.stage().addChild(title);

    // Kept in TQ_SCREENSHOT_DIR when it is set, else in a folder of this run's own.
    TempDir scratch;
    const char* keep = std::getenv("TQ_SCREENSHOT_DIR");
    auto path = (keep ? std::filesystem::path(keep) : scratch.path()) / "harness_korean_text.png";
    ASSERT_TRUE(h.screenshot(path.string()));
    Image shot = Image::loadPng(path.string());
    ASSERT_EQ(shot.width(), 320);
    // Pixels are read with alpha in the top byte, so the opaque panel colour FFF2CC reads as
    // FFFFF2CC. The point (15, 15) is inside the panel, which starts at 10, but outside the title,
    // which starts at (20, 35).
    EXPECT_EQ(shot.pixel(15, 15), 0xFFFFF2CCu) << "panel";
    EXPECT_EQ(shot.pixel(2, 2), 0xFFFFFFFFu) << "stage background";
    // Ink is told by the low byte, blue: the panel has CC and the text colour 60, so a value under
    // A0 means that text covers a good part of the pixel. The loops span the title's box, 280 by
    // 50 from (20, 35).
    int ink = 0;
    for (int y = 35; y < 85; ++y)
        for (int x = 20; x < 300; ++x)
            if ((shot.pixel(x, y) & 0xff) < 0xA0) ++ink;
    EXPECT_GT(ink, 300) << "text drawn in the title's box";
}

}  // namespace
}  // namespace tq
