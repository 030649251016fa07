/*
 * Plays a list of changes on one stage and checks after each that a picture redrawn in part equals
 * one drawn whole. One renderer keeps its window image from frame to frame, while a second paints
 * a cleared image in full, and samePixels compares the two. The steps share the stage and its
 * objects and build on one another, so their order matters. Counters then check that partial
 * redraws and still pictures were really used, since equal pixels alone would not show it.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

namespace tq {
namespace {

constexpr std::uint32_t BACKGROUND = 0xFFFFF8E8;

// The 2-unit outline straddles the edge, so the ink reaches 1 unit beyond w x h. The place is set
// on the object, not in the drawing, so a later setX or setY shifts it without touching its
// graphics.
std::shared_ptr<Shape> blob(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(2, 0x202020);
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRoundRect(0, 0, w, h, 10);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

// Makes every object in one buffer, so the next one made gets the address of the last (which
// must be gone by then), as an allocator may.
template <class T>
struct SameAddress {
    using value_type = T;
    SameAddress() = default;
    template <class U>
    SameAddress(const SameAddress<U>&) {}
    // Hands out the start of the buffer without noting that it is in use: with two live objects
    // the second would be built over the first. A request above 1024 bytes throws instead of
    // overrunning.
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        if (n * sizeof(T) > sizeof(buffer)) throw std::bad_alloc();
        return reinterpret_cast<T*>(buffer);
    }
    void deallocate(T*, std::size_t) {}
    template <class U>
    bool operator==(const SameAddress<U>&) const { return true; }
    // One buffer for each T, static so that it outlives the allocator copies; two
    // allocate_shared<Shape> calls rebind to the same type and so meet in the same bytes.
    alignas(std::max_align_t) static inline unsigned char buffer[1024];
};

::testing::AssertionResult samePixels(const Image& got, const Image& want) {
    // Four bytes to a pixel; the row length is used rather than the stride so that padding at the
    // end of a row can't make equal pictures differ. got must be at least as large as want.
    const auto row = static_cast<std::size_t>(want.width()) * 4;
    bool same = true;
    for (int y = 0; y < want.height() && same; ++y)
        same = std::memcmp(got.data() + static_cast<std::size_t>(y) * got.stride(),
                           want.data() + static_cast<std::size_t>(y) * want.stride(), row) == 0;
    if (same) return ::testing::AssertionSuccess();
    // A second, slower pass, run after a mismatch to name the first differing pixel. Bytes that
    // differ while pixel() reads the same values pass as equal.
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return ::testing::AssertionFailure() << "at " << x << "," << y << std::hex << ": 0x" << got.pixel(x, y)
                                                     << " instead of 0x" << want.pixel(x, y);
    return ::testing::AssertionSuccess();
}

// A window's picture kept from frame to frame beside one drawn whole each time: after every
// change they must not differ by a single pixel, and the kept one redraws only a part. With
// `animated` frames after each change, a mouth on top moves each frame and, every other change,
// a bead inside a masked sprite too, so the kept picture starts from a still picture of what
// lies under them, made after they have moved a while; each change then drops it or not.
void playChanges(int animated) {
    auto stage = Stage::create(320, 200);
    // The stage at 1.25 in a 420 x 260 window, 10 pixels in and 5 down.
    Matrix toPixels;
    toPixels.a = toPixels.d = 1.25;
    toPixels.tx = 10;
    toPixels.ty = 5;

    auto back = blob(20, 20, 120, 80, 0x3070D0);
    auto front = blob(60, 50, 80, 60, 0xE04040, 0.7);
    auto group = std::make_shared<Sprite>();
    group->setX(160);
    group->setY(30);
    group->graphics().beginFill(0x40A040);
    group->graphics().drawCircle(30, 30, 25);
    auto inner = blob(20, 20, 50, 40, 0xF0C020);
    group->addChild(inner);
    group->addChild(blob(40, 50, 60, 30, 0x8040C0));
    auto subtitle = std::make_shared<TextField>();
    subtitle->setX(20);
    subtitle->setY(150);
    subtitle->setWidth(280);
    subtitle->setHeight(30);
    subtitle->setSize(16);
    subtitle->setText("오늘은 주판으로 덧셈을 해 볼까요?");
    auto input = std::make_shared<TextField>();
    input->setType(TextFieldType::Input);
    input->setX(240);
    input->setY(110);
    input->setWidth(70);
    input->setHeight(24);
    auto masked = std::make_shared<Sprite>();
    masked->addChild(blob(0, 0, 60, 60, 0x20B0B0));
    masked->setX(250);
    masked->setY(130);
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    // Mask and masked sprite are both children of the stage, so these are stage units: (280, 160)
    // is the middle of the 60 x 60 shape placed at (250, 130).
    mask->graphics().drawCircle(280, 160, 20);
    masked->setMask(mask);
    auto bead = blob(20, 20, 12, 8, 0xC03060);
    masked->addChild(bead);
    auto mouth = blob(150, 120, 30, 12, 0xA02020);
    auto button = std::make_shared<SimpleButton>(blob(0, 0, 40, 20, 0xFF8000), blob(0, 0, 40, 20, 0x00FF80),
                                                 blob(0, 0, 40, 20, 0x0080FF), blob(0, 0, 40, 20, 0));
    button->setX(10);
    button->setY(120);
    auto recycled = std::allocate_shared<Shape>(SameAddress<Shape>{});
    recycled->graphics().beginFill(0x30C030);
    recycled->graphics().drawRect(20, 110, 40, 30);
    // Kept for comparing addresses, not for reading through: the object it points to is destroyed
    // by a later step.
    const Shape* recycledAt = recycled.get();
    // Added from back to front, so mouth starts out on top. The temporary vector's references are
    // gone after the loop, which lets recycled really be destroyed later.
    for (auto o : std::vector<std::shared_ptr<DisplayObject>>{back, front, group, subtitle, input, masked, mask, button,
                                                              recycled, mouth})
        stage->addChild(o);

    const std::shared_ptr<Shape> extra = blob(100, 90, 70, 50, 0x905020);
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"nothing changed", [] {}},
        {"a move over another", [&] { front->setX(90); }},
        {"a colour transform on a group", [&] { group->setColorTransform(ColorTransform::tint(0x0000FF, 0.5)); }},
        {"a new subtitle", [&] { subtitle->setText("선생님과 함께 시작해요."); }},
        {"a child added on top", [&] { stage->addChild(extra); }},
        {"a child moved below the rest", [&] { stage->setChildIndex(extra.get(), 0); }},
        {"a group moved to the bottom", [&] { stage->setChildIndex(group.get(), 0); }},
        {"a child removed", [&] { stage->removeChild(extra.get()); }},
        {"a drawing gone and another made at its address", [&] {
             // Both the stage's reference and the local one have to go before the buffer is used
             // again, or the new Shape would overwrite a live one.
             stage->removeChild(recycled.get());
             recycled.reset();
             auto again = std::allocate_shared<Shape>(SameAddress<Shape>{});
             // Same colour and size as before, at (200, 20) instead of (20, 110): a picture
             // remembered by address alone would leave the old one standing.
             again->graphics().beginFill(0x30C030);
             again->graphics().drawRect(200, 20, 40, 30);
             stage->addChild(again);
             ASSERT_EQ(again.get(), recycledAt);
             recycled = again;
         }},
        {"alpha on a group", [&] { group->setAlpha(0.5); }},
        {"a child of a group moved", [&] { inner->setY(35); }},
        {"a group moved", [&] { group->setX(150); }},
        {"hidden", [&] { back->setVisible(false); }},
        {"shown", [&] { back->setVisible(true); }},
        {"the mask moved", [&] { mask->setX(-15); }},
        {"the mask taken off", [&] { masked->setMask(nullptr); }},
        {"a clip", [&] { group->setClipRect(Rectangle{0, 0, 50, 45}); }},
        {"a button's state", [&] { button->setState(SimpleButton::State::Down); }},
        {"a drawing redrawn", [&] {
             front->graphics().clear();
             front->graphics().beginFill(0x00A0FF);
             front->graphics().drawCircle(20, 20, 15);
         }},
        {"focus and a caret", [&] { stage->setFocus(input.get()); }},
        {"typing", [&] { input->typeText("12"); }},
        {"focus on a sprite: the focus frame", [&] { stage->setFocus(group.get()); }},
        {"a tab stop: the ring", [&] { group->setTabEnabled(true); }},
        {"the ring moved with its object", [&] { group->setY(group->y() + 6); }},
        {"the ring's object hidden", [&] { group->setVisible(false); }},
        {"shown again", [&] { group->setVisible(true); }},
        {"rotated and scaled to nothing", [&] { back->setRotation(20), front->setScaleX(0); }},
        {"scaled back", [&] { front->setScaleX(1); }},
        {"mask put back", [&] { masked->setMask(mask); }},
        {"moved off the stage", [&] { back->setX(-200); }},
    };

    Renderer kept, whole;
    Image window(420, 260), fresh(420, 260);
    // Filled black once, unlike fresh, so whatever a partial redraw leaves behind stays in the
    // window and shows up in the comparison.
    window.fill(0xFF000000);
    ASSERT_EQ(kept.drawFrame(*stage, window, toPixels, BACKGROUND, true).size(), 1u);
    const long long stagePixels = 400LL * 250;
    int partial = 0, still = 0;
    auto frame = [&] {
        std::vector<PixelRect> drawn = kept.drawFrame(*stage, window, toPixels, BACKGROUND, false);
        fresh.fill(0xFF000000);
        whole.drawFrame(*stage, fresh, toPixels, BACKGROUND, true);
        EXPECT_TRUE(samePixels(window, fresh));
        if (kept.stillDrawings() > 0) ++still;
        return drawn;
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.name);
        step.change();
        std::vector<PixelRect> drawn = frame();
        long long area = 0;
        for (const PixelRect& r : drawn) area += static_cast<long long>(r.width) * r.height;
        if (std::string(step.name) == "nothing changed") {
            EXPECT_TRUE(drawn.empty());
        }
        // A step that draws nothing, or rectangles adding up to the stage's 400 x 250 pixels or
        // more, doesn't count as partial.
        if (area > 0 && area < stagePixels) ++partial;
        for (int f = 0; f < animated; ++f) {
            SCOPED_TRACE(f);
            // Runs 120, 121, 122 and round again. With 20 frames the last one leaves it at 121 (19
            // % 3 = 1), so the next step's first frame moves it too.
            mouth->setY(120 + f % 3);
            if (i % 2) bead->setX(20 + f % 4);
            frame();
        }
    }
    EXPECT_GT(partial, 15) << "most changes redraw only a part";
    if (animated > 0) {
        EXPECT_GT(still, 10 * animated) << "most animated frames start from a still picture";
    }
    // The kept picture is the screenshot too.
    Image shot = kept.renderStage(*stage, 1.25, BACKGROUND);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            // The window holds the stage 10 pixels in and 5 down, so shot (0, 0) is compared with
            // window (10, 5). ASSERT stops at the first mismatch instead of reporting up to
            // 100,000.
            ASSERT_EQ(window.pixel(x + 10, y + 5), shot.pixel(x, y)) << x << "," << y;
        }
}

TEST(FrameTest, RedrawingWhatChangedGivesTheSamePictureAsDrawingItAll) { playChanges(0); }

// Half a second at 30 frames a second, and more: long enough for a still picture to be made.
TEST(FrameTest, AStillPictureOfWhatLiesUnderAnAnimationGivesTheSamePicture) { playChanges(20); }

}  // namespace
}  // namespace tq
