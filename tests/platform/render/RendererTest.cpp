/*
 * Draws small display trees through a renderer, mostly onto a white background, and probes the
 * resulting pixels. A fixture gives each test its own 200 x 100 stage and renderer; a test builds
 * objects with rect or by hand, adds them to the stage, renders, and compares single pixels with
 * near or counts ink with darkPixels and pixelsOf. Two tests go past the stage's picture: one
 * counts the text layouts the renderer makes and keeps, another draws a sprite into an image
 * without a stage.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

namespace tq {
namespace {

// Read as 0xAARRGGBB, the form pixel() returns. Fill and line colours are given without the alpha
// byte, so RED here is drawn as 0xFF0000.
constexpr std::uint32_t WHITE = 0xFFFFFFFF;
constexpr std::uint32_t RED = 0xFFFF0000;
constexpr std::uint32_t GREEN = 0xFF00FF00;
constexpr std::uint32_t BLUE = 0xFF0000FF;

// The place goes into the drawing and the object's own position is left alone, so a test can move
// or scale it separately. With no line style set there is no outline to change the colour at the
// edges.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// Each channel within a tolerance: antialiasing and rounding move colours a little.
::testing::AssertionResult near(std::uint32_t got, std::uint32_t want, int tolerance = 3) {
    // Takes blue, green, red and alpha in turn. The bytes become int before the subtraction,
    // because an unsigned difference such as 0x7F - 0x80 would wrap to a huge number.
    for (int shift = 0; shift < 32; shift += 8) {
        int g = static_cast<int>((got >> shift) & 0xff), w = static_cast<int>((want >> shift) & 0xff);
        if (std::abs(g - w) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << got << ", want 0x" << want;
    }
    return ::testing::AssertionSuccess();
}

// Counts pixels in a box that are clearly darker than the white background.
int darkPixels(const Image& image, int x0, int y0, int x1, int y1) {
    // Judges by the green byte alone, so pure red or blue counts as dark too. x1 and y1 are
    // outside the box.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (((image.pixel(x, y) >> 8) & 0xff) < 128) ++n;
    return n;
}

class RendererTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = Stage::create(200, 100);
    Renderer renderer;
    Image render(double scale = 1) { return renderer.renderStage(*stage, scale, WHITE); }
};

TEST_F(RendererTest, DrawsEachKindOfShapeWhereItLies) {
    auto s = std::make_shared<Shape>();
    auto& g = s->graphics();
    g.beginFill(0xFF0000);
    g.drawRoundRect(10, 10, 40, 40, 20);
    g.beginFill(0x00FF00);
    g.drawCircle(80, 30, 15);
    g.beginFill(0x0000FF);
    g.drawEllipse(110, 20, 40, 20);
    g.beginFill(0x000000);
    g.moveTo(160, 10);  // a triangle by pen, closed for its fill
    g.lineTo(190, 10);
    g.lineTo(160, 40);
    g.endFill();
    stage->addChild(s);
    Image image = render();

    // Pixels are chosen from the geometry: the circle ends at y 30 + 15 = 45, so 47 is below it;
    // the triangle's diagonal is x + y = 200, so (165, 15) with 180 is inside and (185, 35) with
    // 220 is outside.
    struct Probe {
        int x, y;
        std::uint32_t want;
        const char* what;
    };
    const Probe probes[] = {
        {30, 30, RED, "round rectangle middle"},  {11, 11, WHITE, "round rectangle's cut corner"},
        {48, 30, RED, "round rectangle edge"},    {80, 30, GREEN, "circle centre"},
        {80, 47, WHITE, "below the circle"},      {130, 30, BLUE, "ellipse centre"},
        {112, 22, WHITE, "ellipse's box corner"}, {165, 15, 0xFF000000, "triangle"},
        {185, 35, WHITE, "beyond the triangle's diagonal"},
    };
    for (const auto& p : probes) EXPECT_TRUE(near(image.pixel(p.x, p.y), p.want)) << p.what;
}

TEST_F(RendererTest, OutlinesAreDrawnOverTheirFillInTheirOwnStyle) {
    auto s = std::make_shared<Shape>();
    auto& g = s->graphics();
    // Half of the 6 units lies on either side of the edge at x 20, covering 17 to 23, so the probe
    // at x 20 finds blue only if the line is painted over the fill.
    g.lineStyle(6, 0x0000FF);
    g.beginFill(0xFF0000);
    g.drawRect(20, 20, 60, 60);
    g.endFill();
    g.lineStyle();
    g.beginFill(0x00FF00);
    g.drawRect(120, 20, 60, 60);  // no outline
    g.endFill();
    g.lineStyle(4, 0x000000);
    g.moveTo(100, 0);  // a line on its own, no fill
    g.lineTo(100, 100);
    stage->addChild(s);
    Image image = render();
    EXPECT_TRUE(near(image.pixel(50, 50), RED));
    EXPECT_TRUE(near(image.pixel(20, 50), BLUE)) << "outline on the fill's edge";
    EXPECT_TRUE(near(image.pixel(121, 50), GREEN)) << "no outline after lineStyle()";
    EXPECT_TRUE(near(image.pixel(100, 50), 0xFF000000));
    EXPECT_TRUE(near(image.pixel(110, 50), WHITE)) << "an open line is not filled";
}

TEST_F(RendererTest, AppliesNestedTransformsScaleAndRotation) {
    auto outer = std::make_shared<Sprite>();
    outer->setX(100);
    outer->setY(10);
    outer->setRotation(90);  // +x points down the screen
    auto inner = std::make_shared<Sprite>();
    // The child's own transform comes first: the stretch runs along its x and is then turned to
    // run down the screen. The stretched point (35, 5) lands at (100 - 5, 10 + 35) = (95, 45), the
    // first probe.
    inner->setScaleX(2);
    inner->addChild(rect(0, 0, 20, 10, 0xFF0000));  // 40x10 after scaling, then turned
    outer->addChild(inner);
    stage->addChild(outer);
    Image image = render();
    // Turned a quarter clockwise about (100,10): covers x 90..100, y 10..50.
    EXPECT_TRUE(near(image.pixel(95, 45), RED));
    EXPECT_TRUE(near(image.pixel(95, 55), WHITE));
    EXPECT_TRUE(near(image.pixel(105, 20), WHITE));

    Image twice = render(2);
    EXPECT_EQ(twice.width(), 400);
    EXPECT_EQ(twice.height(), 200);
    EXPECT_TRUE(near(twice.pixel(190, 90), RED));
}

TEST_F(RendererTest, AlphaAppliesToAGroupAsAWholeAndHiddenObjectsAreSkipped) {
    auto group = std::make_shared<Sprite>();
    group->addChild(rect(10, 10, 60, 60, 0xFF0000));
    // The overlap runs from x 40 to 70. With alpha applied child by child, the probe at x 55 would
    // show a quarter of the white, about 0x40, in green and blue instead of 0x7F.
    group->addChild(rect(40, 10, 60, 60, 0xFF0000));  // overlaps the first
    group->setAlpha(0.5);
    stage->addChild(group);
    auto hidden = rect(120, 10, 60, 60, 0x0000FF);
    hidden->setVisible(false);
    stage->addChild(hidden);
    Image image = render();
    // Half red over white, the same where the two children overlap.
    EXPECT_TRUE(near(image.pixel(20, 40), 0xFFFF7F7F, 2));
    EXPECT_TRUE(near(image.pixel(55, 40), 0xFFFF7F7F, 2));
    EXPECT_TRUE(near(image.pixel(150, 40), WHITE));
}

TEST_F(RendererTest, AnObjectScaledToNothingLeavesTheRestOfThePicture) {
    auto flat = std::make_shared<Sprite>();
    flat->addChild(rect(0, 0, 50, 50, 0xFF0000));
    // A zero scale gives a matrix without an inverse; it must cost this object alone its picture,
    // so the blue rectangle comes later in the drawing order.
    flat->setScaleX(0);
    stage->addChild(flat);
    stage->addChild(rect(100, 20, 60, 60, 0x0000FF));  // drawn after it
    Image image = render();
    EXPECT_TRUE(near(image.pixel(130, 50), BLUE));
    EXPECT_TRUE(near(image.pixel(10, 10), WHITE));
}

TEST_F(RendererTest, ColourTransformsTintWhatIsInside) {
    auto group = std::make_shared<Sprite>();
    // White starts with red and blue at full, so the probe is green only once the tint has taken
    // both away.
    group->addChild(rect(10, 10, 40, 40, 0xFFFFFF));
    group->setColorTransform(ColorTransform::tint(0x00FF00, 1));
    stage->addChild(group);
    EXPECT_TRUE(near(render().pixel(30, 30), GREEN));
}

TEST_F(RendererTest, ClipRectanglesLimitWhatShows) {
    auto clipped = std::make_shared<Sprite>();
    clipped->addChild(rect(0, 0, 100, 100, 0xFF0000));
    clipped->setClipRect(Rectangle{0, 0, 50, 50});
    stage->addChild(clipped);
    Image image = render();
    EXPECT_TRUE(near(image.pixel(25, 25), RED));
    EXPECT_TRUE(near(image.pixel(75, 75), WHITE));
}

TEST_F(RendererTest, MasksShowOnlyWhatTheyCoverAndAreNotDrawnThemselves) {
    for (bool inTree : {true, false}) {
        SCOPED_TRACE(inTree ? "mask on the stage" : "mask outside the tree");
        // Both rounds share the fixture's stage, so the first round's sprite and mask have to go.
        stage->removeChildren();
        auto masked = std::make_shared<Sprite>();
        masked->setX(100);
        masked->addChild(rect(0, 0, 100, 100, 0x0000FF));
        auto mask = std::make_shared<Shape>();
        mask->graphics().beginFill(0x00FF00);
        // Taken in the sprite's own units the centre would land at x 250, off the stage.
        mask->graphics().drawCircle(150, 50, 20);  // in the units of the masked sprite's parent
        stage->addChild(masked);
        // On top of the masked sprite, so green would show if the mask were drawn as an ordinary
        // child.
        if (inTree) stage->addChild(mask);
        masked->setMask(mask);

        Image image = render();
        EXPECT_TRUE(near(image.pixel(150, 50), BLUE)) << "inside the mask";
        EXPECT_TRUE(near(image.pixel(110, 10), WHITE)) << "outside the mask";
        int maskColoured = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) maskColoured += image.pixel(x, y) == GREEN;
        EXPECT_EQ(maskColoured, 0) << "the mask itself is not drawn";

        // (110, 10) is about 57 units from the circle's centre, so it turns blue by the mask being
        // gone, not through it.
        masked->setMask(nullptr);
        EXPECT_TRUE(near(render().pixel(110, 10), BLUE)) << "unmasked again";
    }
}

TEST_F(RendererTest, FocusRectangleFollowsTheStageSetting) {
    auto target = std::make_shared<Sprite>();
    target->addChild(rect(50, 20, 100, 60, 0x000000));
    stage->addChild(target);
    stage->setFocus(target.get());
    // Renders anew at each call, so it sees the setting of that moment. The wide tolerance allows
    // for a blended line; neither the black shape nor the white background comes near yellow.
    auto yellowAtEdge = [&] { return near(render().pixel(50, 50), 0xFFFFFF00, 40); };
    stage->setStageFocusRect(true);
    EXPECT_TRUE(yellowAtEdge());
    stage->setStageFocusRect(false);
    EXPECT_FALSE(yellowAtEdge());
}

TEST_F(RendererTest, ARingMarksAFocusedTabStopWhateverTheStageSetting) {
    stage->setStageFocusRect(false);
    auto holder = std::make_shared<Sprite>();
    // Nested so that hiding the holder later leaves the target's own visible flag on, which shows
    // whether the ring takes ancestors into account.
    auto target = std::make_shared<Sprite>();
    target->addChild(rect(50, 20, 100, 60, 0x808080));
    holder->addChild(target);
    stage->addChild(holder);
    stage->setFocus(target.get());
    // The ring's dark line lies RING_GAP outside the bounds, its white halo around that.
    const int lineX = static_cast<int>(50 - Stage::RING_GAP);
    auto ring = [&] { return near(render().pixel(lineX, 50), 0xFF0D2B6E, 40); };
    EXPECT_FALSE(ring()) << "no tab stop: nothing, as the stage setting says";
    target->setTabEnabled(true);
    EXPECT_TRUE(ring());
    EXPECT_TRUE(near(render().pixel(lineX - 3, 50), 0xFFFFFFFF, 40)) << "the halo";
    holder->setVisible(false);
    EXPECT_FALSE(ring()) << "a hidden object shows no ring";
}

TEST_F(RendererTest, KoreanTextIsDrawnInsideItsBox) {
    auto field = std::make_shared<TextField>();
    field->setSize(24);
    field->setWidth(180);
    field->setHeight(40);
    field->setX(10);
    field->setY(30);
    field->setText("안녕하세요 주산");
    stage->addChild(field);
    Image image = render();
    EXPECT_GT(darkPixels(image, 10, 30, 190, 70), 150);
    EXPECT_EQ(darkPixels(image, 0, 0, 200, 28), 0);
    EXPECT_EQ(darkPixels(image, 0, 72, 200, 100), 0);
}

// Pixels in a box that are mostly of one primary: 0 red, 1 green, 2 blue.
int pixelsOf(const Image& image, int primary, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            std::uint32_t p = image.pixel(x, y);
            int c[3] = {int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
            // The modulo picks the other two channels: for blue, 2, they are 0 and 1. White and
            // grey fail because those must be low.
            if (c[primary] > 180 && c[(primary + 1) % 3] < 90 && c[(primary + 2) % 3] < 90) ++n;
        }
    return n;
}

TEST_F(RendererTest, TextRangesTakeTheirOwnSizeAndColourAndFollowATint) {
    auto holder = std::make_shared<Sprite>();
    auto field = std::make_shared<TextField>();
    field->setSize(16);
    field->setWidth(200);
    field->setHeight(100);
    field->setText("1 2 3");
    TextFormat big;
    big.size = 60;
    big.color = 0xFF0000;
    // A half-open range of character indices: 2 to 3 is the digit 2 alone in "1 2 3".
    field->setTextFormat(big, 2, 3);
    holder->addChild(field);
    stage->addChild(holder);

    Image image = render();
    EXPECT_GT(pixelsOf(image, 0, 0, 0, 200, 100), 100) << "the big digit is red";
    EXPECT_GT(pixelsOf(image, 0, 0, 40, 200, 100), 20) << "and taller than the 16-unit line";
    EXPECT_GT(darkPixels(image, 0, 0, 30, 100), 10) << "the first digit keeps the field's black";

    holder->setColorTransform(ColorTransform::tint(0x0000FF));
    image = render();
    EXPECT_EQ(pixelsOf(image, 0, 0, 0, 200, 100), 0);
    EXPECT_GT(pixelsOf(image, 2, 0, 0, 200, 100), 100) << "a tint reaches the range's colour too";
}

TEST_F(RendererTest, TextIsAlignedWithinTheBox) {
    struct Case {
        TextAlign align;
        int inkFrom, inkTo;  // the third of the box that holds the ink
    };
    const Case cases[] = {{TextAlign::Left, 0, 66}, {TextAlign::Center, 66, 133}, {TextAlign::Right, 133, 200}};
    for (const auto& c : cases) {
        stage->removeChildren();
        auto field = std::make_shared<TextField>();
        field->setSize(20);
        field->setWidth(200);
        field->setHeight(40);
        field->setAlign(c.align);
        field->setText("주산");
        stage->addChild(field);
        Image image = render();
        int inside = darkPixels(image, c.inkFrom, 0, c.inkTo, 40);
        EXPECT_GT(inside, 20) << static_cast<int>(c.align);
        // Equal counts mean that no ink lies outside the expected third; the check above rules out
        // a match of nothing with nothing.
        EXPECT_EQ(darkPixels(image, 0, 0, 200, 40), inside) << static_cast<int>(c.align);
    }
}

TEST_F(RendererTest, WrappedTextStaysInsideTheBoxOnSeveralLines) {
    auto field = std::make_shared<TextField>();
    field->setSize(16);
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setWidth(100);
    field->setHeight(100);
    field->setText("주산은 셈을 하는 도구입니다");
    stage->addChild(field);
    Image image = render();
    EXPECT_EQ(darkPixels(image, 100, 0, 200, 100), 0) << "nothing beyond the box";
    EXPECT_GT(darkPixels(image, 0, 0, 100, 20), 20) << "first line";
    EXPECT_GT(darkPixels(image, 0, 20, 100, 40), 20) << "second line";
    EXPECT_GT(field->numLines(), 1);
}

TEST_F(RendererTest, PasswordFieldsShowBulletsNotTheirText) {
    // Puts a new field on an emptied stage, so the three pictures differ in nothing but the text
    // and the password flag.
    auto draw = [&](const std::string& text, bool password) {
        stage->removeChildren();
        auto field = std::make_shared<TextField>();
        field->setSize(20);
        field->setWidth(180);
        field->setHeight(30);
        field->setDisplayAsPassword(password);
        field->setText(text);
        stage->addChild(field);
        return render();
    };
    Image secret = draw("abc가", true);
    // Four bullets for four characters; the text has six bytes, as the Korean syllable takes three
    // in UTF-8.
    Image bullets = draw("\u2022\u2022\u2022\u2022", false);
    Image plain = draw("abc가", false);
    bool sameAsBullets = true, sameAsPlain = true;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 180; ++x) {
            sameAsBullets = sameAsBullets && secret.pixel(x, y) == bullets.pixel(x, y);
            sameAsPlain = sameAsPlain && secret.pixel(x, y) == plain.pixel(x, y);
        }
    EXPECT_TRUE(sameAsBullets);
    EXPECT_FALSE(sameAsPlain);
    // Two blank pictures would also match, so some ink is required.
    EXPECT_GT(darkPixels(secret, 0, 0, 180, 30), 10);
}

TEST_F(RendererTest, FocusedInputFieldsShowACaretAfterTheText) {
    auto field = std::make_shared<TextField>();
    field->setType(TextFieldType::Input);
    field->setSize(20);
    field->setWidth(180);
    field->setHeight(30);
    stage->addChild(field);
    EXPECT_EQ(darkPixels(render(), 0, 0, 200, 100), 0) << "an empty field without focus shows nothing";
    stage->setFocus(field.get());
    EXPECT_GT(darkPixels(render(), 0, 0, 5, 30), 10) << "caret at the start";

    field->setText("가나다");
    // An empty selection places the caret; 3 counts syllables, not their nine bytes.
    field->setSelection(3, 3);
    // Where the text ends inside the field; the box around it spans 4 pixels, from end - 1 up to
    // end + 3.
    int end = static_cast<int>(TextField::GUTTER + field->textWidth());
    EXPECT_GT(darkPixels(render(), end - 1, 0, end + 3, 30), 10) << "caret after the last character";
    stage->setFocus(nullptr);
    // Fewer than 5 rather than none: the edge of the last syllable may reach into the box.
    EXPECT_LT(darkPixels(render(), end - 1, 0, end + 3, 30), 5) << "no caret without the focus";
}

TEST_F(RendererTest, ButtonsDrawTheirCurrentState) {
    auto button = std::make_shared<SimpleButton>(rect(0, 0, 50, 50, 0xFF0000), rect(0, 0, 50, 50, 0x00FF00),
                                                 rect(0, 0, 50, 50, 0x0000FF), rect(0, 0, 50, 50, 0));
    button->setX(20);
    stage->addChild(button);
    struct Case {
        SimpleButton::State state;
        std::uint32_t want;
    };
    for (const auto& c : {Case{SimpleButton::State::Up, RED}, Case{SimpleButton::State::Over, GREEN},
                          Case{SimpleButton::State::Down, BLUE}}) {
        button->setState(c.state);
        EXPECT_TRUE(near(render().pixel(45, 25), c.want)) << static_cast<int>(c.state);
    }
}

TEST_F(RendererTest, KeepsLaidOutTextUntilTheFieldChanges) {
    auto field = std::make_shared<TextField>();
    field->setText("하나");
    stage->addChild(field);
    // Two renders, one layout: an unchanged field reuses what was laid out, and each later change
    // adds one more.
    render();
    render();
    EXPECT_EQ(renderer.layoutsMade(), 1u);
    field->setText("둘");
    render();
    EXPECT_EQ(renderer.layoutsMade(), 2u);
    field->setBold(true);
    render();
    EXPECT_EQ(renderer.layoutsMade(), 3u);
    // The stage and the test each hold a reference, so both must let go before the field is
    // destroyed. The count of kept layouts is read after one more render.
    stage->removeChild(field.get());
    field.reset();
    render();
    EXPECT_EQ(renderer.cachedLayouts(), 0u) << "a field that is gone gives its layout up";
}

TEST_F(RendererTest, DrawsASubtreeIntoAnyImage) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setX(500);  // its own transform still applies
    sprite->addChild(rect(0, 0, 10, 10, 0xFF0000));
    Image image(20, 20);
    Matrix back;
    // 500 - 495 puts the sprite at x 5, so it covers 5 to 15: pixel 10 is in it and pixel 2 is
    // not.
    back.tx = -495;
    renderer.draw(*sprite, image, back);
    EXPECT_TRUE(near(image.pixel(10, 5), RED));
    EXPECT_EQ(image.pixel(2, 5), 0u) << "transparent where nothing is drawn";
}

}  // namespace
}  // namespace tq
