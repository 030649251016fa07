#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/Image.h"
#include "platform/time/Clock.h"

namespace tq {
namespace {

// The window runs on SDL's dummy video driver here: events are pushed into SDL's queue as the
// window system would send them, and the real event loop takes them.
class ApplicationWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ApplicationOptions o;
        o.stageWidth = 200;
        o.stageHeight = 100;
        o.windowScale = 2;  // window pixels are twice the stage units
        o.offscreenWindow = true;
        app = std::make_unique<Application>(o);
        if (!app->hasWindow()) GTEST_SKIP() << "no video driver";
    }
    void TearDown() override {
        app.reset();
        Clock::use(std::make_unique<VirtualClock>());
    }

    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;  // 0..1 across the window
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event keyEvent(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        return e;
    }
    static SDL_Event text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        return e;
    }
    static SDL_Event window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        return e;
    }
    static SDL_Event quit() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        return e;
    }

    // Runs the loop; `events` are pushed from inside it, on its first turn.
    void runWith(std::function<void()> events) {
        Clock::get().setTimeout(1, [events = std::move(events)] { events(); });
        EXPECT_EQ(app->run(), 0);
    }

    // A red square of 20 at (100, 50) on the stage, whose clicks are heard as "stageX,localY".
    void addRedSquare(std::vector<std::string>& heard) {
        auto square = std::make_shared<Sprite>();
        square->setX(100);
        square->setY(50);
        square->graphics().beginFill(0xFF0000);
        square->graphics().drawRect(0, 0, 20, 20);
        app->stage().addChild(square);
        square->addEventListener(MouseEvent::CLICK, [&heard](Event& e) {
            auto* m = e.as<MouseEvent>();
            heard.push_back(std::to_string(static_cast<int>(m->stageX())) + "," +
                            std::to_string(static_cast<int>(m->localY())));
        });
    }

    // The application's window (the dummy driver numbers windows on from the last test's).
    static SDL_Window* sdlWindow() {
        for (Uint32 id = 1; id < 10000; ++id) {
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        }
        return nullptr;
    }

    // Whether the window shows `stage` (a picture at `scale`) at (x, y) and black elsewhere.
    static ::testing::AssertionResult showsAt(SDL_Window* window, const Image& stage, int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        if (!s || SDL_PIXELFORMAT_RGB888 != s->format->format) return ::testing::AssertionFailure() << "no surface";
        for (int wy = 0; wy < s->h; ++wy) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + wy * s->pitch);
            for (int wx = 0; wx < s->w; ++wx) {
                const bool inStage = wx >= x && wy >= y && wx < x + stage.width() && wy < y + stage.height();
                const Uint32 want = inStage ? stage.pixel(wx - x, wy - y) & 0xFFFFFF : 0;
                if ((row[wx] & 0xFFFFFF) != want)
                    return ::testing::AssertionFailure() << "at " << wx << "," << wy << ": " << std::hex << row[wx]
                                                         << " instead of " << want;
            }
        }
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<Application> app;
};

TEST_F(ApplicationWindow, DrawsTheStageIntoTheWindowAtItsSizeWithBarsAndMapsThePointerThroughThem) {
    std::vector<std::string> heard;
    addRedSquare(heard);
    auto label = std::make_shared<TextField>();
    label->setText("주판 12");
    label->setX(10);
    label->setY(10);
    label->setWidth(80);
    label->setHeight(30);
    app->stage().addChild(label);
    SDL_Window* window = sdlWindow();
    ASSERT_TRUE(window);
    auto first = ::testing::AssertionFailure(), resized = ::testing::AssertionFailure();
    // Each check comes a few turns of the loop after what it checks, once drawn.
    runWith([&] {
        Clock::get().setTimeout(20, [&] {
            first = showsAt(window, app->screenshot(2), 0, 0);
            // Wider than the stage's proportions: bars of 100 pixels left and right.
            SDL_SetWindowSize(window, 600, 200);
            Clock::get().setTimeout(50, [&] {
                resized = showsAt(window, app->screenshot(2), 100, 0);
                push(mouse(SDL_MOUSEBUTTONDOWN, 310, 110));  // stage 105,55
                push(mouse(SDL_MOUSEBUTTONUP, 310, 110));
                push(mouse(SDL_MOUSEBUTTONDOWN, 50, 110));  // in the bar
                push(mouse(SDL_MOUSEBUTTONUP, 50, 110));
                push(quit());
            });
        });
    });
    EXPECT_TRUE(first);
    EXPECT_TRUE(resized);
    EXPECT_EQ(heard, (std::vector<std::string>{"105,5"}));
}

TEST_F(ApplicationWindow, MouseAndTouchArriveAsPointerEventsInStageUnits) {
    std::vector<std::string> heard;
    addRedSquare(heard);
    runWith([] {
        push(mouse(SDL_MOUSEBUTTONDOWN, 220, 110));  // stage 110,55
        push(mouse(SDL_MOUSEBUTTONUP, 220, 110));
        push(mouse(SDL_MOUSEBUTTONDOWN, 20, 20));  // stage 10,10: nothing there
        push(mouse(SDL_MOUSEBUTTONUP, 20, 20));
        push(finger(SDL_FINGERDOWN, 7, 0.575f, 0.575f));  // stage 115,57.5
        push(finger(SDL_FINGERDOWN, 8, 0.05f, 0.05f));  // a second finger is no pointer
        push(finger(SDL_FINGERUP, 8, 0.05f, 0.05f));
        push(finger(SDL_FINGERUP, 7, 0.575f, 0.575f));
        push(quit());
    });
    EXPECT_EQ(heard, (std::vector<std::string>{"110,5", "115,7"}));
}

// The window's wheel reaches the object under the pointer as "mouseWheel" with its notches,
// a flipped wheel turned round; two quick clicks on an object that takes double clicks make one.
TEST_F(ApplicationWindow, WheelAndDoubleClicksArriveAsPointerEvents) {
    std::vector<std::string> heard;
    addRedSquare(heard);
    auto square = app->stage().getChildAt(0);
    square->setDoubleClickEnabled(true);
    square->addEventListener(MouseEvent::MOUSE_WHEEL, [&heard](Event& e) {
        heard.push_back("wheel " + std::to_string(e.as<MouseEvent>()->delta()));
    });
    square->addEventListener(MouseEvent::DOUBLE_CLICK, [&heard](Event&) { heard.push_back("double"); });
    const auto wheel = [](int x, int y, int notches, bool flipped) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        return e;
    };
    runWith([&] {
        push(wheel(220, 110, 2, false));  // stage 110,55: on the square
        push(wheel(220, 110, 1, true));
        push(wheel(20, 20, 3, false));  // nothing there
        push(mouse(SDL_MOUSEBUTTONDOWN, 220, 110));
        push(mouse(SDL_MOUSEBUTTONUP, 220, 110));
        push(mouse(SDL_MOUSEBUTTONDOWN, 220, 110));
        push(mouse(SDL_MOUSEBUTTONUP, 220, 110));
        push(quit());
    });
    EXPECT_EQ(heard, (std::vector<std::string>{"wheel 2", "wheel -1", "110,5", "double"}));
}

TEST_F(ApplicationWindow, ReportsTheStageScaleInTheWindow) {
    EXPECT_DOUBLE_EQ(app->contentScale(), 2);
    EXPECT_GT(app->fullScreenWidth(), 0);
}

TEST_F(ApplicationWindow, KeysAndTextReachTheFocusedField) {
    auto field = std::make_shared<TextField>();
    field->setType(TextFieldType::Input);
    app->stage().addChild(field);
    std::vector<int> keys;
    app->stage().addEventListener(KeyboardEvent::KEY_DOWN,
                                  [&](Event& e) { keys.push_back(e.as<KeyboardEvent>()->keyCode()); });
    // Text input is switched on for a focused input field before the events are read.
    app->stage().setFocus(field.get());
    runWith([] {
        push(text("주산"));
        push(text("ab"));
        push(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
        push(keyEvent(SDL_KEYDOWN, SDLK_RETURN));
        push(keyEvent(SDL_KEYDOWN, SDLK_LEFT));
        push(keyEvent(SDL_KEYDOWN, SDLK_F13));  // not mapped: no event
        push(keyEvent(SDL_KEYDOWN, SDLK_q));
        push(quit());
    });
    EXPECT_EQ(field->text(), "주산a");
    EXPECT_EQ(keys, (std::vector<int>{8, 13, 37, 81}));
}

TEST_F(ApplicationWindow, TabAndShiftTabMoveTheFocusBetweenInputFields) {
    std::vector<std::shared_ptr<TextField>> fields;
    for (int i = 0; i < 3; ++i) {
        auto field = std::make_shared<TextField>();
        field->setType(TextFieldType::Input);
        app->stage().addChild(field);
        fields.push_back(field);
    }
    fields[1]->setVisible(false);  // not shown: passed over
    app->stage().setFocus(fields[0].get());
    std::vector<TextField*> focused;
    app->stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) {
        focused.push_back(dynamic_cast<TextField*>(app->stage().focus()));
    });
    runWith([] {
        push(keyEvent(SDL_KEYDOWN, SDLK_TAB));
        SDL_Event back = keyEvent(SDL_KEYDOWN, SDLK_TAB);
        back.key.keysym.mod = KMOD_LSHIFT;
        push(back);
        push(back);
        push(keyEvent(SDL_KEYDOWN, SDLK_a));  // after the last move
        push(quit());
    });
    // Each key event reports the focus it found: 0, then 2, then 0, then 2.
    EXPECT_EQ(focused, (std::vector<TextField*>{fields[0].get(), fields[2].get(), fields[0].get(), fields[2].get()}));
}

TEST_F(ApplicationWindow, MinimisingAndHidingBecomeDeactivateAndFocusAloneNothing) {
    std::vector<std::string> heard;
    app->stage().addEventListener(Event::DEACTIVATE, [&](Event& e) { heard.push_back(e.type()); });
    app->stage().addEventListener(Event::ACTIVATE, [&](Event& e) { heard.push_back(e.type()); });
    runWith([] {
        push(window(SDL_WINDOWEVENT_FOCUS_LOST));  // another window in front: nothing
        push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
        push(window(SDL_WINDOWEVENT_MINIMIZED));
        push(window(SDL_WINDOWEVENT_FOCUS_LOST));  // part of the same going away
        push(window(SDL_WINDOWEVENT_RESTORED));
        push(window(SDL_WINDOWEVENT_FOCUS_GAINED));  // part of the same coming back
        push(window(SDL_WINDOWEVENT_HIDDEN));
        push(window(SDL_WINDOWEVENT_SHOWN));
        push(quit());
    });
    EXPECT_EQ(heard, (std::vector<std::string>{"deactivate", "activate", "deactivate", "activate"}));
}

// The dummy driver's screen is 1024 x 768: a 1280 x 800 stage opens at 1024 x 640.
TEST(ApplicationWindowDriver, TheWindowOpensAtTheLargestSizeThatFitsTheScreen) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (double scale : {0.0, 1.0, 2.0}) {
        ApplicationOptions o;
        o.stageWidth = 1280;
        o.stageHeight = 800;
        o.windowScale = scale;
        o.offscreenWindow = true;
        auto app = std::make_unique<Application>(o);
        if (!app->hasWindow()) GTEST_SKIP() << "no video driver";
        EXPECT_DOUBLE_EQ(app->contentScale(), 0.8) << "scale " << scale;
        app.reset();
        Clock::use(std::make_unique<VirtualClock>());
    }
    ApplicationOptions small;
    small.stageWidth = 200;
    small.stageHeight = 100;
    small.windowScale = 1.5;
    small.offscreenWindow = true;
    auto app = std::make_unique<Application>(small);
    EXPECT_DOUBLE_EQ(app->contentScale(), 1.5) << "a size that fits is kept";
    app.reset();
    Clock::use(std::make_unique<VirtualClock>());
}

TEST(ApplicationWindowDriver, AVideoDriverThatShowsNothingIsRefused) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    ApplicationOptions o;
    o.stageWidth = 200;
    o.stageHeight = 100;
    auto app = std::make_unique<Application>(o);
    EXPECT_FALSE(app->hasWindow());
    EXPECT_NE(app->windowError().find("\"dummy\""), std::string::npos) << app->windowError();
    EXPECT_EQ(app->run(), 1);
    app.reset();
    Clock::use(std::make_unique<VirtualClock>());
}

}  // namespace
}  // namespace tq
