#pragma once
// The abacus-reading drill: a number stands on the abacus and the pupil types its value, from
// level 4 on with the comma between the thousands and the hundreds. No voice is heard.
#include <memory>
#include <string>
#include <vector>

#include "drills/levelmenu/LevelGame.h"
#include "drills/levelmenu/LevelMenu.h"
#include "drills/reading/LevelsData.h"
#include "platform/display/Sprite.h"
#include "src/problem/speech/VoiceReader.h"
#include "src/student/Main.h"
#include "src/zupan/ZupanRobotC.h"

namespace reading {

class Menu : public levelmenu::LevelMenu {
public:
    Menu();
};

class MenuCheck : public levelmenu::LevelCheck {
public:
    MenuCheck();
};

class Game : public levelmenu::LevelGame {
public:
    Game();
    // The voice module's reader is not used: this drill says nothing.
    void init(speech::VoiceReader* reader);
    void setMent(bool) {}
    void setData(const nlohmann::json& numbers) override;
    void nextPage() override;
    void cancelPlay() override;
    void endGame();

    std::shared_ptr<tq::TextField> Text, numb;
    std::shared_ptr<tq::DisplayObject> bg;
    std::shared_ptr<zupan::practice_c::ZupanRobot> zupan;

    unsigned no = 0;
    nlohmann::json daanNums = nlohmann::json::array();

private:
    void nextSound();
    void soundComplete();
    void inputState();
    void hideHand();

    std::vector<long long> numbers_;
    bool inputOpen_ = false;
    bool right_ = false;
    bool ended_ = true;
};

class Main : public practice::Main {
public:
    explicit Main(std::shared_ptr<tq::ModuleContext> context);

    // The current debug box (debugBoxMc), never shown: ADD_LOG lines go into its logTxt.
    std::shared_ptr<tq::DisplayObjectContainer> debugBox;
    // What one ADD_LOG line and a whole box may hold.
    static constexpr std::size_t LOG_LINE_MAX = 500;
    static constexpr std::size_t LOG_BOX_MAX = 20000;

protected:
    void makeViews(const Mode& mode) override;

private:
    void newDebugBox();
    void addLog(tq::Event& e);
};

}  // namespace reading
