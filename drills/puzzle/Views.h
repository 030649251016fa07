#pragma once
// The arithmetic puzzle's views: the menu, the check view, the drag-and-drop game and the end
// view with its four-cell result rows.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drills/puzzle/LevelsData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/sound/Sound.h"
#include "src/student/Main.h"
#include "src/student/MenuEnd.h"
#include "src/student/kit/ButtonStyle_1.h"
#include "src/student/kit/Group.h"
#include "src/student/kit/MyTimerSixStep.h"

namespace puzzle {

using practice::Button;
using Buttons = std::shared_ptr<practice::ButtonStyle_1>;

class Menu : public practice::View {
public:
    Menu();
    void nextPage() override;
    // The choice map: laver, time and all as [text shown, value].
    nlohmann::json choices() const;
    // The first characters of a text as a whole number; 0 when they form none.
    static int leading(const std::string& text, std::size_t chars);

    std::array<Buttons, 6> laver;
    Buttons next;
    std::shared_ptr<practice::Group> group;

private:
    void buttonChange(Button& button);
    void describe(int level);
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class MenuCheck : public practice::View {
public:
    MenuCheck();
    void setData(const nlohmann::json& choices) override;
    void nextPage() override;
    void prevPage() override;

    Buttons prev, next;

private:
    std::string timeText_, allText_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class Game : public practice::View {
public:
    Game();
    ~Game() override;
    void init(std::optional<tq::Sound> on);
    void setData(const nlohmann::json& records) override;
    void nextPage() override;
    void prevPage() override;
    void endGame();
    void cancelPlay() override;

    // The sign of an operation code.
    static std::string sign(int op);
    // Writes a sign into its field f<n>, a minus drawn by the bar m<n>.
    void showSign(const std::string& n, const std::string& text);

    static constexpr double DROP = 60, CLICK = 5;
    static constexpr double PICK_FROM_MS = 30, DROP_FROM_MS = 40, VOLUME = 0.5;

    std::shared_ptr<practice::sixstep::MyTimer> sigan;
    Buttons prev, next;
    std::size_t no = 0;
    // Per puzzle: [expected, entered, solved].
    nlohmann::json daanNums = nlohmann::json::array();

private:
    void show(std::size_t k);
    void record();
    void pick(const std::shared_ptr<tq::MovieClip>& tile, const tq::MouseEvent& e);
    void drop();
    void home(const std::shared_ptr<tq::MovieClip>& tile);
    void place(const std::shared_ptr<tq::MovieClip>& tile, std::size_t blank);
    void leaveBlank(const tq::MovieClip* tile);
    std::shared_ptr<tq::MovieClip> tileAt(tq::DisplayObject* target) const;
    void stopListening();
    void playOn(double from) const;

    std::vector<Record> records_;
    std::vector<std::shared_ptr<tq::MovieClip>> tiles_;
    std::vector<std::pair<double, double>> homes_;
    std::array<std::shared_ptr<tq::MovieClip>, 4> blanks_;
    std::array<std::shared_ptr<tq::MovieClip>, 4> slots_;
    std::shared_ptr<tq::MovieClip> dragged_;
    double pickX_ = 0, pickY_ = 0, offsetX_ = 0, offsetY_ = 0;
    std::optional<tq::Sound> on_;
    bool running_ = false;
    tq::ListenerId down_ = 0, up_ = 0, move_ = 0, stageUp_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A result row's four cells and the three signs between them.
class TextList : public tq::MovieClip {
public:
    // Shows the values (a list) in t0 to t3, or empties and hides the widget (null).
    void setText(const nlohmann::json& values);
    void setColor(std::uint32_t color);
};

class MenuEnd : public practice::MenuEnd {
public:
    void setData(const nlohmann::json& rows) override;
    bool answers(const nlohmann::json& row) const override;
};

class Main : public practice::Main {
public:
    explicit Main(std::shared_ptr<tq::ModuleContext> context);

protected:
    void makeViews(const Mode& mode) override;
};

}  // namespace puzzle
