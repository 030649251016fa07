#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/Harness.h"
#include "platform/art/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/render/Image.h"
#include "tests/fixtures/TempDir.h"

namespace tq {
namespace {

// Each channel within a tolerance: antialiasing and rounding move colours a little.
::testing::AssertionResult near(std::uint32_t got, std::uint32_t want, int tolerance = 4) {
    for (int shift = 0; shift < 32; shift += 8) {
        int g = static_cast<int>((got >> shift) & 0xff), w = static_cast<int>((want >> shift) & 0xff);
        if (std::abs(g - w) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << got << ", want 0x" << want;
    }
    return ::testing::AssertionSuccess();
}

int inkPixels(const Image& image, int x0, int y0, int x1, int y1, std::uint32_t paper) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!near(image.pixel(x, y), paper, 40)) ++n;
    return n;
}

// card.json: a 400x240 card with a Korean title, a bead scaled and turned, a tinted bead, a
// red dot that only frame 2 places, and a button whose up state carries a Korean label.
class ArtRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(std::string(TQ_ART_FIXTURES) + "/card.json");
        std::stringstream text;
        text << in.rdbuf();
        library = Library::parse(text.str());
        card = library->create<MovieClip>(library->rootSymbol());
        ASSERT_NE(card, nullptr);
        harness.stage().addChild(card);
    }

    // Taken through a PNG file, as a pupil's screenshot is; kept in TQ_SCREENSHOT_DIR when set.
    Image shot(const std::string& name) {
        const char* keep = std::getenv("TQ_SCREENSHOT_DIR");
        auto path = (keep ? std::filesystem::path(keep) : scratch.path()) / name;
        EXPECT_TRUE(harness.screenshot(path.string()));
        return Image::loadPng(path.string());
    }

    TempDir scratch;
    Harness harness{400, 240};
    std::shared_ptr<Library> library;
    std::shared_ptr<MovieClip> card;
};

constexpr std::uint32_t PAPER = 0xFFFFF2CC, BROWN = 0xFF8B4513, GREEN = 0xFF00AA00, RED = 0xFFCC0000,
                        BLUE = 0xFF3366CC, LIGHT_BLUE = 0xFF4477DD;

TEST_F(ArtRenderTest, ASmallArtFileIsDrawnWhereItPlacesThings) {
    Image image = shot("art_card.png");
    ASSERT_EQ(image.width(), 400);
    ASSERT_EQ(image.height(), 240);
    const struct {
        int x, y;
        std::uint32_t colour;
        const char* what;
    } points[] = {
        {5, 5, PAPER, "the card's background"},
        {40, 170, BROWN, "the bead, turned a quarter clockwise and doubled, hangs below its origin"},
        {100, 130, PAPER, "where the bead would lie unturned"},
        {140, 130, GREEN, "the tinted bead"},
        {220, 130, PAPER, "the dot, not placed on frame 1"},
        {266, 190, BLUE, "the button's up state"},
    };
    for (auto& p : points) EXPECT_TRUE(near(image.pixel(p.x, p.y), p.colour)) << p.what;

    EXPECT_GT(inkPixels(image, 20, 16, 380, 60, PAPER), 400) << "the Korean title";
    EXPECT_EQ(inkPixels(image, 20, 64, 380, 100, PAPER), 0) << "nothing of the title below its box";
    // The label sits in the middle of the button, white on blue, and only there.
    EXPECT_GT(inkPixels(image, 300, 176, 340, 208, BLUE), 60) << "the button's label";
    EXPECT_EQ(inkPixels(image, 262, 176, 290, 208, BLUE), 0) << "the label is centred";
}

TEST_F(ArtRenderTest, FramesAndThePointerChangeThePicture) {
    harness.advance(34);  // one frame tick: frame 2 places the dot
    ASSERT_EQ(card->currentFrame(), 2);
    harness.stage().pointerMove(300, 190);
    Image image = shot("art_card_frame2_over.png");
    EXPECT_TRUE(near(image.pixel(220, 130), RED)) << "the dot of frame 2";
    EXPECT_TRUE(near(image.pixel(266, 190), LIGHT_BLUE)) << "the button's over state";
    EXPECT_TRUE(near(image.pixel(140, 130), GREEN)) << "the tinted bead stays";

    harness.advance(33);  // back to frame 1: the dot leaves again
    ASSERT_EQ(card->currentFrame(), 1);
    EXPECT_TRUE(near(shot("art_card_frame1.png").pixel(220, 130), PAPER));
}

}  // namespace
}  // namespace tq
