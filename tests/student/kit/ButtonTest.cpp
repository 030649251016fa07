/*
 * Drives the kit's buttons and groups with a simulated pointer on the harness stage and checks
 * their looks, clicks, selection and label layout. The button helper places a button whose
 * callback appends it to a shared list of clicks; tests then move, press or tap and compare that
 * list with the look the button reports, in two tests also with pixels of a screenshot. The group
 * tests build on the same helper with three buttons sharing one selection. Selection reads in two
 * directions there: setCheck(true) selects a button, after which check() is false, because check()
 * tells whether it can still be clicked.
 */
#include "KitFixture.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "src/student/kit/ButtonStyle_1.h"
#include "src/student/kit/ButtonStyle_2.h"
#include "src/student/kit/Group.h"

namespace {

using practice::Button;
using practice::ButtonStyle_1;
using practice::Group;

class ButtonFixture : public KitFixture {
protected:
    std::shared_ptr<ButtonStyle_1> button(double x, double y, int style = 1, const std::string& label = "확인") {
        auto b = place<ButtonStyle_1>("ButtonStyle_1", x, y);
        b->setData(label, [this](Button& clicked) { clicks.push_back(&clicked); });
        b->setStyle(style);
        return b;
    }
    // The middle of a button on the stage.
    static tq::Point middle(const Button& b) { return {b.x() + 100, b.y() + 30}; }

    // Plain pointers without ownership, compared only while the test still holds the buttons.
    std::vector<Button*> clicks;
};

// Face colours of the looks (kit.json), 0xAARRGGBB.
constexpr std::uint32_t YELLOW = 0xFFFFD95C, GREEN = 0xFF7ED35A, BLUE = 0xFF5AA5F2, OVER = 0xFFFFEFA6,
                        DOWN = 0xFFFFA94D, OVER2 = 0xFF8CC4FA, DOWN2 = 0xFFFFC86B, BLACK = 0xFF8A9099,
                        SKY = 0xFFA8E0FA;

// Compares alpha, red, green and blue one by one, so a large error in one channel can't hide
// behind the others. With the default tolerance 0xD9 against 0xD6 passes, a difference of 3, and
// 0xD9 against 0xD5 fails. The casts to int let the difference go negative.
bool near(std::uint32_t a, std::uint32_t b, int tolerance = 3) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

TEST_F(ButtonFixture, EachStateShowsItsLookOnScreen) {
    auto& stage = harness.stage();
    // One state: make brings a fresh button into it, label is the look the button must report, and
    // face the colour that must appear on screen.
    struct Case {
        const char* what;
        std::function<void(ButtonStyle_1&)> make;
        const char* label;
        std::uint32_t face;
    };
    // setOverStyle chooses the pair of looks used for hovering and for pressing or selecting: 2
    // gives over2 and down2, -2 gives black and sky. The pointer cases capture the stage because
    // those looks come from pointer events, not from a setter.
    const Case cases[] = {
        {"idle yellow", [](ButtonStyle_1&) {}, "yellow", YELLOW},
        {"idle green", [](ButtonStyle_1& b) { b.setStyle(2); }, "green", GREEN},
        {"idle blue", [](ButtonStyle_1& b) { b.setStyle(3); }, "blue", BLUE},
        {"hovered", [&](ButtonStyle_1& b) { stage.pointerMove(middle(b).x, middle(b).y); }, "over", OVER},
        {"pressed", [&](ButtonStyle_1& b) { stage.pointerMove(middle(b).x, middle(b).y); stage.pointerDown(middle(b).x, middle(b).y); },
         "down", DOWN},
        {"selected", [](ButtonStyle_1& b) { b.setCheck(true); }, "down", DOWN},
        {"blue hovered, second set",
         [&](ButtonStyle_1& b) { b.setStyle(3); b.setOverStyle(2); stage.pointerMove(middle(b).x, middle(b).y); }, "over2", OVER2},
        {"blue pressed, second set",
         [&](ButtonStyle_1& b) { b.setStyle(3); b.setOverStyle(2); stage.pointerMove(middle(b).x, middle(b).y); stage.pointerDown(middle(b).x, middle(b).y); },
         "down2", DOWN2},
        {"hovered, set -2", [&](ButtonStyle_1& b) { b.setStyle(2); b.setOverStyle(-2); stage.pointerMove(middle(b).x, middle(b).y); },
         "black", BLACK},
        {"selected, set -2", [](ButtonStyle_1& b) { b.setStyle(2); b.setOverStyle(-2); b.setCheck(true); }, "sky", SKY},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The previous case may have left the pointer pressed at the very place where the next
        // button appears. Moving it off and releasing it first makes each button start idle.
        stage.pointerMove(1000, 760);
        stage.pointerUp(1000, 760);
        auto b = button(40, 40);
        c.make(*b);
        EXPECT_EQ(b->look(), c.label) << c.what;
        auto image = shot("button-" + std::to_string(n++));
        // The point lies 14 to the right of and 30 below the button's corner at (40, 40), on its
        // face near the left edge.
        EXPECT_TRUE(near(image.pixel(54, 70), c.face)) << c.what << ": " << std::hex << image.pixel(54, 70);
        // Each case needs the place for itself, so the button goes before the next one is made.
        stage.removeChild(b.get());
    }
}

TEST_F(ButtonFixture, ADisabledButtonIsHalfSeenAndTakesNoClickUntilEnabled) {
    auto b = button(40, 40);
    b->setEnabled(false);
    EXPECT_EQ(b->look(), "black");
    EXPECT_DOUBLE_EQ(b->alpha(), 0.5);
    EXPECT_FALSE(b->enabled());
    // Alpha 0.5 over white averages each channel with 255: the grey's red, 0x8A or 138, becomes
    // about 196, which is the 0xC4 expected below.
    auto image = shot("button-disabled");
    // Half the grey face over the white stage.
    EXPECT_TRUE(near(image.pixel(54, 70), 0xFFC4C7CC, 4)) << std::hex << image.pixel(54, 70);
    harness.tap(middle(*b).x, middle(*b).y);
    EXPECT_TRUE(clicks.empty());

    b->setEnabled(true);
    EXPECT_DOUBLE_EQ(b->alpha(), 1);
    EXPECT_EQ(b->look(), "yellow");
    harness.tap(middle(*b).x, middle(*b).y);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], b.get());
    // A completed click leaves typeCode at 0; entering and leaving with the pointer report 3 and
    // 4.
    EXPECT_EQ(b->typeCode, 0);
}

TEST_F(ButtonFixture, LookIndexesAddUpAndClampToTheLabels) {
    auto b = button(40, 40);
    // The calls add up: the hover look starts at 6, then becomes 8 and 10. The selected look is
    // one further, 11, and is held to the last label, "down2". The later -20 leads to -10 and -9,
    // held to the first label, "red".
    b->setOverStyle(2);
    b->setOverStyle(2);  // adds again: 10 and 11, past the last look
    EXPECT_EQ(b->overLook(), 10);
    b->setCheck(true);
    EXPECT_EQ(b->look(), "down2");
    b->setOverStyle(-20);
    b->setCheck(true);
    EXPECT_EQ(b->look(), "red");
}

class GroupFixture : public ButtonFixture {
protected:
    // The group needs a first target, so the buttons exist before it. The second setData gives
    // each its code, 1 to 3, the group and the type, and replaces the helper's callback, so one
    // tap still adds one click. Selection comes last, when all three belong to the group.
    GroupFixture() {
        // Steps of 220 leave a gap between the buttons, so a tap on one can't reach its neighbour.
        for (int i = 0; i < 3; ++i) members.push_back(button(40 + 220 * i, 40, 2));
        group = std::make_shared<Group>(members[0]);
        for (int i = 0; i < 3; ++i)
            members[i]->setData("단계 " + std::to_string(i + 1), [this](Button& b) { clicks.push_back(&b); }, i + 1,
                                group, "laver");
        members[0]->setCheck(true);
    }
    std::vector<std::shared_ptr<ButtonStyle_1>> members;
    std::shared_ptr<Group> group;
};

TEST_F(GroupFixture, AClickSelectsTheMemberAndFreesThePrevious) {
    EXPECT_FALSE(members[0]->check()) << "selected takes no clicks";
    harness.tap(middle(*members[1]).x, middle(*members[1]).y);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], members[1].get());
    EXPECT_EQ(group->target(), members[1]);
    EXPECT_EQ(group->target()->code, 2);
    EXPECT_EQ(group->target()->type, "laver");
    EXPECT_EQ(members[1]->look(), "down");
    EXPECT_FALSE(members[1]->check());
    EXPECT_EQ(members[0]->look(), "green");
    EXPECT_TRUE(members[0]->check());
}

TEST_F(GroupFixture, APressReleasedAwayKeepsThePreviousSelection) {
    auto& stage = harness.stage();
    const auto m = middle(*members[2]);
    stage.pointerMove(m.x, m.y);
    stage.pointerDown(m.x, m.y);
    EXPECT_EQ(members[2]->look(), "down");
    EXPECT_EQ(members[0]->look(), "green") << "the selection lets go while the pointer is held";
    // Leaving before the release makes this no click: the callback stays silent and the group
    // gives the selection back to its unchanged target.
    stage.pointerMove(600, 500);
    stage.pointerUp(600, 500);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(group->target(), members[0]);
    EXPECT_EQ(members[0]->look(), "down");
    EXPECT_FALSE(members[0]->check());
    EXPECT_EQ(members[2]->look(), "green");
    EXPECT_TRUE(members[2]->check());
}

TEST_F(GroupFixture, SelectingInCodeMovesTheTargetAndSetDataFreesAMember) {
    members[0]->setCheck(true);  // the target again: stays selected
    EXPECT_EQ(group->target(), members[0]);
    EXPECT_FALSE(members[0]->check());
    members[2]->setCheck(true);
    EXPECT_EQ(group->target(), members[2]);
    EXPECT_TRUE(members[0]->check());
    EXPECT_EQ(members[0]->look(), "green");

    // The member is the group's target at this point, yet new data puts it back to its idle look.
    // The callback may be null.
    members[2]->setData("다시", nullptr, 7, group, "laver");
    EXPECT_TRUE(members[2]->check()) << "clickable and unselected after setData";
    EXPECT_EQ(members[2]->look(), "green");
    EXPECT_EQ(members[2]->text(), "다시");
}

TEST_F(ButtonFixture, HoverReportsEnterAndLeaveAndAFailingCallbackIsIgnored) {
    auto b = button(40, 40);
    std::vector<int> codes;
    b->overChang = [&](Button& x) {
        // The code is recorded before the throw, so both entries show that the first failure
        // neither escaped into the pointer handling nor stopped the second report.
        codes.push_back(x.typeCode);
        throw std::runtime_error("view failed");
    };
    harness.stage().pointerMove(middle(*b).x, middle(*b).y);
    harness.stage().pointerMove(700, 500);
    EXPECT_EQ(codes, (std::vector<int>{3, 4}));
    EXPECT_EQ(b->look(), "yellow");
}

TEST_F(ButtonFixture, AScaledButtonKeepsAnUnstretchedLabel) {
    auto b = library->create<ButtonStyle_1>("ButtonStyle_1");
    // The scale is set before the button joins the stage, as a placed instance in a layout would
    // have it. The button then hands it to its picture and returns to 1 itself, so the label isn't
    // stretched.
    b->setScaleX(1.5);
    b->setScaleY(1.25);
    harness.stage().addChild(b);
    b->setData("  시작하기 》", [](Button&) {});
    EXPECT_DOUBLE_EQ(b->scaleX(), 1);
    EXPECT_DOUBLE_EQ(b->Image->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(b->Image->scaleY(), 1.25);
    EXPECT_DOUBLE_EQ(b->Text->scaleX(), 1);
    EXPECT_DOUBLE_EQ(b->Text->x(), 4);
    // The label keeps 4 free on each side of the look: 300 wide less 8 gives 292. Vertically it is
    // centred in the height of 80, rounded down and raised by 2.
    EXPECT_DOUBLE_EQ(b->Text->width(), 300 - 8);
    EXPECT_DOUBLE_EQ(b->Text->y(), std::floor((80 - b->Text->textHeight()) * 0.5) - 2);

    // Stretched afterwards (a view narrowing its buttons): the label follows the look.
    b->setLookWidth(86.4);
    EXPECT_NEAR(b->Image->width(), 86.4, 1e-9);
    EXPECT_NEAR(b->Text->x() + b->Text->width() / 2, b->Image->x() + 86.4 / 2, 1e-9);
    EXPECT_NEAR(b->Text->width(), 86.4 - 8, 1e-9);
}

TEST_F(ButtonFixture, ReleasedOrRemovedButtonsRestIdle) {
    auto b = button(40, 40);
    b->setCheck(true);
    // Leaving the stage ends the selected look, so a button that is shown again starts idle.
    harness.stage().removeChild(b.get());
    EXPECT_EQ(b->look(), "yellow");

    harness.stage().addChild(b);
    b->releaseData();
    EXPECT_EQ(b->text(), "");
    EXPECT_EQ(b->code, 0);
    EXPECT_TRUE(harness.traced("Button.releaseData.0"));
    // The released button is back on the stage under the pointer, so an empty click list shows
    // that its callback is gone.
    harness.tap(middle(*b).x, middle(*b).y);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(b->look(), "yellow");
}

TEST_F(ButtonFixture, TheWideSkinCentresItsLabelAndTakesThePointerEverywhere) {
    auto b = place<practice::ButtonStyle_2>("ButtonStyle_2", 300, 300);
    // Kept from before setData to show that setting the text moves the label only horizontally.
    const double y = b->Text->y();
    b->setData("가운데", [this](Button& x) { clicks.push_back(&x); });
    EXPECT_DOUBLE_EQ(b->Text->x(), -70);
    EXPECT_DOUBLE_EQ(b->Text->width(), 140);
    EXPECT_DOUBLE_EQ(b->Text->y(), y);
    EXPECT_EQ(b->hitArea(), nullptr);
    // This skin is centred on its own origin, as the label from -70 to 70 shows, so the tap goes
    // to the button's position itself and not through middle().
    harness.tap(300, 300);
    EXPECT_EQ(clicks.size(), 1u);

    auto tall = library->create<practice::ButtonStyle_2>("ButtonStyle_2");
    // As with the other skin the scale passes to the picture, but here the label's offset is
    // doubled with it while the text stays unstretched.
    tall->setScaleY(2);
    harness.stage().addChild(tall);
    EXPECT_DOUBLE_EQ(tall->Text->y(), 2 * y) << "the label keeps its place on the stretched picture";
    EXPECT_DOUBLE_EQ(tall->Image->scaleY(), 2);
}

}  // namespace
