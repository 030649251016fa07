/*
 * Checks how a JSON art description becomes display objects. Library::parse reads and validates
 * the text, throwing an ArtError for art it refuses, and create() then builds a symbol by name,
 * with the classes registered beforehand or the stock display classes. The tests follow that
 * order: parse, register if needed, create, then move the timeline and look children up by name.
 * Several feed in extreme art, such as symbols that contain themselves, very deep nesting or
 * instances of huge size, to pin the limits. The fixture gives each test a new virtual clock and
 * stage.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/app/Console.h"
#include "platform/art/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/time/Clock.h"

namespace tq {
namespace {

// Shared by the tests below, which depend on its exact numbers. In Main, rod1 has a duration of 4
// and so fills frames 1 to 4, and rod2 takes over on frame 5, labelled menu. The Rod's third
// keyframe names no symbol. The button leaves out its down state, and id_txt leaves out its font.
const char* kArt = R"({
  "stage": {"width": 1024, "height": 768, "frameRate": 24},
  "root": "Main",
  "symbols": {
    "Bead": {"type": "shape", "class": "BeadShape",
             "shapes": [{"ellipse": [0, 0, 40, 20], "fill": "#8b4513", "stroke": {"width": 2, "color": "#000000"}}]},
    "Rod": {"class": "Rod", "frames": 3, "labels": {"zero": 1, "one": 2, "loose": 3},
            "layers": [{"keys": [{"frame": 1, "symbol": "Bead", "name": "bead", "y": 0},
                                 {"frame": 2, "symbol": "Bead", "name": "bead", "y": 30},
                                 {"frame": 3}]}]},
    "OkButton": {"type": "button",
                 "up": {"type": "shape", "shapes": [{"rect": [0, 0, 80, 30], "radius": 6, "fill": "#3366cc"}]},
                 "over": {"type": "shape", "shapes": [{"rect": [0, 0, 80, 30], "fill": "#4477dd"}]},
                 "hit": {"type": "shape", "shapes": [{"rect": [0, 0, 80, 30], "fill": 0}]}},
    "Main": {
      "class": "MainClip",
      "scene": "main",
      "labels": [{"name": "login", "frame": 1}, {"name": "menu", "frame": 5}],
      "frames": 5,
      "layers": [
        {"name": "frame", "keys": [{"frame": 1, "shape": [{"path": "M 0 0 L 100 0 L 100 50 Z", "fill": "#eeeeee"}]}]},
        {"name": "rods", "keys": [{"frame": 1, "duration": 4, "symbol": "Rod", "name": "rod1", "x": 100, "y": 50, "scale": 2},
                                  {"frame": 5, "symbol": "Rod", "name": "rod2", "x": 200, "rotation": 90, "alpha": 0.5}]},
        {"name": "texts", "keys": [{"frame": 1, "name": "id_txt", "x": 10, "y": 300,
                                    "text": {"text": "아이디", "size": 18, "color": "#123456", "align": "center", "input": true,
                                             "width": 200, "height": 30, "maxChars": 12, "restrict": "a-z0-9"}}]},
        {"name": "buttons", "keys": [{"frame": 1, "symbol": "OkButton", "name": "login_btn", "x": 10, "y": 400}]}
      ]
    }
  }
})";

// The clock is replaced before the stage is created, so the stage starts out on virtual time and
// no test depends on real time passing.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::use(std::make_unique<VirtualClock>());
        stage = Stage::create();
    }
    std::shared_ptr<Stage> stage;
};

TEST_F(LibraryTest, ReadsTheStageSizeAndBuildsASymbolAtFrameOne) {
    auto lib = Library::parse(kArt);
    EXPECT_EQ(lib->width(), 1024);
    EXPECT_EQ(lib->height(), 768);
    EXPECT_EQ(lib->frameRate(), 24);
    EXPECT_EQ(lib->rootSymbol(), "Main");
    // An unknown symbol name is answered with null, not with an exception.
    EXPECT_EQ(lib->create("Nothing"), nullptr);
    // The symbol names the class MainClip, but nothing is registered here, so a stock MovieClip is
    // built.
    auto main = lib->create<MovieClip>("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->currentFrame(), 1);
    EXPECT_EQ(main->totalFrames(), 5);
    EXPECT_EQ(main->currentLabel(), "login");
    EXPECT_EQ(main->currentSceneName(), "main");
    EXPECT_EQ(main->numChildren(), 4);  // the frame shape, rod1, id_txt, login_btn

    auto rod = main->getChild<MovieClip>("rod1");
    ASSERT_NE(rod, nullptr);
    EXPECT_EQ(rod->x(), 100);
    // The art gives a single scale of 2, which sets both axes.
    EXPECT_EQ(rod->scaleX(), 2);
    EXPECT_EQ(rod->scaleY(), 2);
    EXPECT_EQ(main->getChildByName("rod2"), nullptr);
    // The label menu stands for frame 5. Going there removes rod1, whose four frames are over, and
    // places rod2.
    main->gotoAndStop("menu");
    auto rod2 = main->getChild<MovieClip>("rod2");
    ASSERT_NE(rod2, nullptr);
    EXPECT_EQ(main->getChildByName("rod1"), nullptr);
    EXPECT_EQ(rod2->rotation(), 90);
    EXPECT_EQ(rod2->alpha(), 0.5);
    EXPECT_NE(main->getChildByName("id_txt"), nullptr);  // a last keyframe without duration lasts to the end
}

TEST_F(LibraryTest, ShapesTextsAndButtonsCarryTheirArt) {
    auto lib = Library::parse(kArt);
    auto main = lib->create<MovieClip>("Main");
    // The first layer in the art is the lowest child, so index 0 is the unnamed shape drawn in
    // place. Its triangle has corners (0, 0), (100, 0) and (100, 50), which gives the bounds
    // below.
    auto frame = std::dynamic_pointer_cast<Shape>(main->getChildAt(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getBounds(frame.get()), (Rectangle{0, 0, 100, 50}));

    auto bead = lib->create<Shape>("Bead");
    ASSERT_NE(bead, nullptr);
    EXPECT_EQ(bead->getBounds(bead.get()), (Rectangle{-1, -1, 42, 22}));  // the outline's half width

    auto field = main->getChild<TextField>("id_txt");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "아이디");
    EXPECT_EQ(field->type(), TextFieldType::Input);
    EXPECT_EQ(field->size(), 18);
    EXPECT_EQ(field->textColor(), 0x123456u);
    EXPECT_EQ(field->align(), TextAlign::Center);
    // The art names no font for this field, so this is the default.
    EXPECT_EQ(field->font(), "NanumGothic");
    EXPECT_EQ(field->width(), 200);
    EXPECT_EQ(field->maxChars(), 12);
    EXPECT_EQ(field->restrict(), "a-z0-9");

    auto button = main->getChild<SimpleButton>("login_btn");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->upState(), nullptr);
    ASSERT_NE(button->overState(), nullptr);
    // A state the art leaves out stays null and is not filled in from another state.
    EXPECT_EQ(button->downState(), nullptr);
    stage->addChild(main);
    // The button is placed at (10, 400) and its hit area is 80 by 30, so (50, 415) is its centre.
    // The answer must be the button itself and not the shape inside one of its states.
    EXPECT_EQ(stage->objectUnder(50, 415), button);
}

// Behaviour classes: the base constructor has placed the children before the derived one runs.
struct Rod : MovieClip {
    // The bead can be looked up here because the MovieClip constructor has already built frame 1.
    // The result is stored in a field because the test can only look at the object after
    // construction.
    Rod() {
        stop();
        sawBead = getChildByName("bead") != nullptr;
        ++made;
    }
    bool sawBead = false;
    // Shared by all instances, so a test that counts must set it back to 0 first.
    static inline int made = 0;
};

struct MainClip : MovieClip {
    MainClip() {
        rodAtConstruction = getChild<Rod>("rod1") != nullptr;
        // Adds a script to the frame the clip is already on. It must still run once while the clip
        // is being built, and not again on a later tick.
        addFrameScript(1, [this] { ++firstFrameRuns; });
    }
    bool rodAtConstruction = false;
    int firstFrameRuns = 0;
};

TEST_F(LibraryTest, RegisteredClassesBuildEveryInstanceAndFindTheirChildren) {
    auto lib = Library::parse(kArt);
    lib->registerClass<MainClip>("MainClip");  // by class name
    lib->registerClass<Rod>("Rod");             // by symbol name
    Rod::made = 0;
    auto main = lib->create<MainClip>("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->rodAtConstruction);
    EXPECT_EQ(main->firstFrameRuns, 1);  // the root's first-frame script runs as it is built
    auto rod = main->getChild<Rod>("rod1");
    ASSERT_NE(rod, nullptr);
    EXPECT_TRUE(rod->sawBead);
    EXPECT_FALSE(rod->isPlaying());
    main->gotoAndStop(5);
    EXPECT_NE(main->getChild<Rod>("rod2"), nullptr);
    // One Rod for rod1 and one for rod2: frame 5 makes a new instance and does not take over the
    // one that left.
    EXPECT_EQ(Rod::made, 2);
    // The clip now stands stopped on frame 5, so a tick must not bring the script of frame 1 round
    // again.
    Stage::tick();
    EXPECT_EQ(main->firstFrameRuns, 1);
}

TEST_F(LibraryTest, AClassThatIsNoSpriteDoesNotTakeTheTimelineOfTheNextObject) {
    auto lib = Library::parse(kArt);
    // The timeline of a symbol is handed to the MovieClip constructor, and this factory makes a
    // Shape, which has no use for it. What is left over must be dropped: otherwise the plain clip
    // made next would come out with Main's 5 frames and 4 children.
    lib->registerClass("Main", [] { return std::make_shared<Shape>(); });
    auto odd = lib->create("Main");
    EXPECT_NE(std::dynamic_pointer_cast<Shape>(odd), nullptr);
    auto plain = std::make_shared<MovieClip>();
    EXPECT_EQ(plain->totalFrames(), 1);
    EXPECT_EQ(plain->numChildren(), 0);
}

// Parsing art must fail with an ArtError whose message contains reason.
void expectRefused(const std::string& art, const std::string& reason) {
    // Cut to 200 characters because some callers pass art of more than a megabyte, which would
    // swamp a failure report.
    SCOPED_TRACE(art.substr(0, 200));
    // Only an ArtError counts as a refusal. Another kind of exception is not caught here and fails
    // the test, and so does art that parses.
    try {
        Library::parse(art);
        ADD_FAILURE() << "accepted";
    } catch (const ArtError& e) {
        EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
}

TEST_F(LibraryTest, MalformedArtIsRefusedWithAReason) {
    // The reason is a fragment of the message, chosen to show which check refused the art and, in
    // many cases, which symbol or key is at fault. Values such as 1e12 and -1e300 lie far outside
    // the range of an int, so they have to be refused before they are turned into a frame number.
    struct Case {
        const char* art;
        const char* reason;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[]", "must hold an object"},
        {R"({"symbols": 3})", "\"symbols\" must be an object"},
        {R"({"symbols": {"A": {"type": "blob"}}})", "symbol \"A\""},
        {R"({"symbols": {"A": {"layers": [{"keys": [{"frame": 1, "symbol": "Missing"}]}]}}})", "missing symbol \"Missing\""},
        {R"({"symbols": {"A": {"layers": [{"keys": [{"frame": 0, "symbol": "A"}]}]}}})", "\"frame\" must be a whole number from 1"},
        {R"({"symbols": {"A": {"frames": 1e12}}})", "\"frames\" must be a whole number"},
        {R"({"symbols": {"A": {"frames": -1e300}}})", "\"frames\" must be a whole number"},
        {R"({"symbols": {"A": {"labels": [{"name": "x", "frame": 1e300}]}}})", "\"frame\" must be a whole number"},
        {R"({"symbols": {"A": {"layers": [{"keys": [{"frame": 1, "text": "in place?"}]}]}}})", "\"text\" defines a symbol in place"},
        {R"({"symbols": {"A": {"labels": {"x": 2.5}}}})", "label \"x\""},
        {R"({"symbols": {"A": {"type": "shape", "shapes": [{"rect": [1, 2]}]}}})", "at least 4 numbers"},
        {R"({"symbols": {"A": {"type": "shape", "shapes": [{"rect": [0, 0, 1, 1], "fill": "red"}]}}})", "#RRGGBB"},
        {R"({"symbols": {"A": {"type": "shape", "shapes": [{"path": "L 1 1"}]}}})", "must begin with M"},
        {R"({"symbols": {"A": {"type": "text", "align": "middle"}}})", "\"align\""},
        {R"({"root": "B", "symbols": {"A": {}}})", "root symbol \"B\""},
    };
    for (auto& c : cases) expectRefused(c.art, c.reason);
}

TEST_F(LibraryTest, AKeyGivenTwiceTakesItsLastValueAndUnknownKeysAreIgnored) {
    // Each value that is overridden would be refused on its own: the type blob, the fill red, the
    // frames "many" and the symbol Missing. The art is accepted because checks are made on the
    // last value alone.
    auto lib = Library::parse(R"({"symbols": {
        "Dot": {"type": "blob"},
        "Dot": {"type": "shape", "shapes": [{"circle": [0, 0, 1], "fill": "red", "fill": 0}], "colour": "blue"},
        "Main": {"frames": "many", "frames": 3, "tempo": 120, "layers": [{"keys": [
          {"frame": 1, "symbol": "Missing", "symbol": "Dot", "name": "dot", "x": "left", "x": 7, "glow": {"x": 1}}]}]}}})");
    EXPECT_NE(lib->create<Shape>("Dot"), nullptr);
    auto main = lib->create<MovieClip>("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->totalFrames(), 3);
    ASSERT_NE(main->getChildByName("dot"), nullptr);
    EXPECT_EQ(main->getChildByName("dot")->x(), 7);
}

TEST_F(LibraryTest, SymbolsAreReadInNameOrderWhereverTheFileHasThem) {
    // Symbols defined in place are named after their owner and the order of reading.
    auto lib = Library::parse(R"({"symbols": {
        "B": {"layers": [{"keys": [{"frame": 1, "clip": {}}]}]},
        "A": {"layers": [{"keys": [{"frame": 1, "clip": {}}]}]}}})");
    // The number is counted through the whole library and does not start again for each owner. A
    // is read first and takes 1 though the file puts it last, so B gets 2 and there is no B#1.
    EXPECT_TRUE(lib->has("A#1"));
    EXPECT_TRUE(lib->has("B#2"));
    EXPECT_FALSE(lib->has("B#1"));
    // In the first case both symbols are bad, and the error must name A, which is read first. In
    // the second the symbol is bad too, but the text breaks off, and the syntax error wins because
    // the whole text is read as JSON before symbols are looked at.
    struct Case {
        const char* art;
        const char* reason;
    } cases[] = {
        {R"({"symbols": {"Z": {"type": "blob"}, "A": {"type": "nope"}}})", "symbol \"A\""},
        {R"({"symbols": {"A": {"type": "blob"}}, "stage": )", "not valid JSON"},
    };
    for (auto& c : cases) expectRefused(c.art, c.reason);
}

TEST_F(LibraryTest, ASymbolThatContainsItselfIsBuiltWithoutThatInstance) {
    // Loop holds Inner, which holds Loop again, and Knot names itself as its up state. Parsing
    // accepts both; the cycle is cut while building, where the inner reference is left out and the
    // rest is kept.
    auto lib = Library::parse(R"({"symbols": {
        "Loop": {"layers": [{"keys": [{"frame": 1, "symbol": "Inner", "name": "inner"}]}]},
        "Inner": {"layers": [{"keys": [{"frame": 1, "symbol": "Loop", "name": "loop"}]}]},
        "Knot": {"type": "button", "up": "Knot"}}})");
    auto loop = lib->create<MovieClip>("Loop");
    ASSERT_NE(loop, nullptr);
    auto inner = loop->getChild<MovieClip>("inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getChildByName("loop"), nullptr);
    auto knot = lib->create<SimpleButton>("Knot");
    ASSERT_NE(knot, nullptr);
    EXPECT_EQ(knot->upState(), nullptr);
}

// A clip defined in place inside a clip defined in place, `depth` deep.
std::string nestedClips(int depth) {
    // Each level opens five brackets and the second loop closes the same five, around an empty
    // clip in the middle. A depth of 1 gives a Top with one layer and one keyframe holding that
    // empty clip.
    std::string art = R"({"symbols": {"Top": )";
    for (int i = 0; i < depth; ++i) art += R"({"layers": [{"keys": [{"frame": 1, "clip": )";
    art += "{}";
    for (int i = 0; i < depth; ++i) art += "}]}]}";
    return art + "}}";
}

TEST_F(LibraryTest, DefinitionsInPlaceNestOnlySoDeep) {
    // The limit lies somewhere between these two depths. The deep case must end in an ArtError
    // from the parser itself, since running out of stack could not be caught.
    auto lib = Library::parse(nestedClips(20));
    EXPECT_NE(lib->create("Top"), nullptr);
    expectRefused(nestedClips(30000), "nest more than");  // 1.3 MB, once a stack overflow
}

TEST_F(LibraryTest, AnInstanceThatWouldMakeMillionsOfObjectsIsRefused) {
    // Each symbol places the one before it twice: S22 would be four million objects.
    std::string art = R"({"symbols": {"S0": {"type": "shape", "shapes": [{"circle": [0, 0, 1], "fill": 0}]})";
    // A clip counts itself and its two children, so S1 is 3 objects, S2 is 7 and Sk is 2 to the
    // power k+1, less 1. S15 would come to 65535 and S16 to 131071, which is past the limit of
    // 100000. The text itself stays small, so parsing has no reason to refuse it.
    for (int k = 1; k <= 22; ++k) {
        const std::string before = "S" + std::to_string(k - 1);
        art += ", \"S" + std::to_string(k) + R"(": {"layers": [{"keys": [{"frame": 1, "symbol": ")" + before +
               R"("}]}, {"keys": [{"frame": 1, "symbol": ")" + before + R"("}]}]})";
    }
    auto lib = Library::parse(art + "}}");
    std::vector<std::string> traced;
    // The refusal is reported as a null result and a line on the console, so the sink is swapped
    // to catch it. The old sink is put back before the checks, because this one refers to a local
    // vector.
    TraceSink previous = setTraceSink([&](std::string_view line) { traced.emplace_back(line); });
    auto huge = lib->create("S22");
    auto fine = lib->create("S10");  // 2047 objects: a fresh instantiation, built whole
    setTraceSink(previous);
    EXPECT_EQ(huge, nullptr);
    // One line for the whole request, and none for S10: the count starts afresh with each
    // create(), so the refused symbol does not use up the allowance of the next.
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0].find("\"S22\" would make more than 100000 objects"), std::string::npos) << traced[0];
    ASSERT_NE(fine, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(fine)->numChildren(), 2);
}

TEST_F(LibraryTest, KeyframesWithoutDurationLastUntilTheNextKeyframeOrTheEnd) {
    auto lib = Library::parse(R"({"symbols": {
        "Dot": {"type": "shape", "shapes": [{"circle": [0, 0, 1], "fill": 0}]},
        "Long": {"frames": 2000, "layers": [
          {"keys": [{"frame": 1, "symbol": "Dot", "name": "a"}, {"frame": 1500, "symbol": "Dot", "name": "b"}]}]}}})");
    auto clip = lib->create<MovieClip>("Long");
    EXPECT_EQ(clip->totalFrames(), 2000);
    // The last frame before the second keyframe: a begins on frame 1 and must still be there on
    // 1499. The second keyframe, on 1500, has nothing after it and holds b up to frame 2000.
    clip->gotoAndStop(1499);
    EXPECT_NE(clip->getChildByName("a"), nullptr);
    clip->gotoAndStop(2000);
    EXPECT_NE(clip->getChildByName("b"), nullptr);
}

// Reads the first JSON block out of the format's documentation and builds it, so the example there
// cannot drift away from what the parser takes. The numbers checked at the end are those of the
// example: changing it there means changing them here.
TEST_F(LibraryTest, TheDocumentedExampleIsValidArt) {
    std::ifstream in(TQ_DOCS_DIR "/art-format.md");
    ASSERT_TRUE(in) << TQ_DOCS_DIR;
    std::stringstream doc;
    doc << in.rdbuf();
    const std::string text = doc.str();
    auto begin = text.find("```json\n");
    ASSERT_NE(begin, std::string::npos);
    // Steps over the opening fence, which is 8 characters with its line break. The search for the
    // closing fence starts from here and so cannot find the opening one again.
    begin += 8;
    auto end = text.find("```", begin);
    auto lib = Library::parse(text.substr(begin, end - begin));
    auto main = lib->create<MovieClip>(lib->rootSymbol());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->totalFrames(), 2000);
    EXPECT_NE(main->getChildByName("login_btn"), nullptr);
    main->gotoAndStop(1500);
    ASSERT_NE(main->getChildByName("rod0"), nullptr);
    EXPECT_EQ(main->getChildByName("rod0")->x(), 300);
}

}  // namespace
}  // namespace tq
