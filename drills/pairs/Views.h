#pragma once
// The pairs-and-complements drill: the pupil hears a question on a pair to five or a complement
// to ten, sees the rule on the board with the answer open, and types the missing digit.
#include <memory>
#include <string>
#include <vector>

#include "drills/levelmenu/LevelGame.h"
#include "drills/levelmenu/LevelMenu.h"
#include "drills/pairs/LevelsData.h"
#include "src/problem/speech/DictationReader.h"
#include "src/student/Main.h"

namespace pairs {

class Menu : public levelmenu::LevelMenu {
public:
    Menu();
};

class MenuCheck : public levelmenu::LevelCheck {
public:
    MenuCheck();
};

// The game view: per problem the number and the question are said, the board shows the rule,
// the pupil types the digit, and the answer phrase says it back. A wrong digit is not kept: the
// question comes again until the answer is right.
class Game : public levelmenu::LevelGame {
public:
    Game();
    // The reader says the numbers, questions and answer phrases.
    void init(speech::VoiceReader* reader);
    // The ten-first wording of the rules, on the board and in the voice.
    void setMent(bool tenFirst);
    void setData(const nlohmann::json& rows) override;
    void nextPage() override;
    void cancelPlay() override;

    std::shared_ptr<tq::TextField> Text, num;
    std::shared_ptr<tq::MovieClip> heiban;

    // The board's text field on the level's look.
    std::shared_ptr<tq::TextField> help() const;
    unsigned no = 0;
    int n = 0;
    bool daan = false;
    std::vector<speech::Sequence> wenTis;
    nlohmann::json daanNums = nlohmann::json::array();

private:
    enum class Pending { None, Right, Wrong };

    int kind(const Row& row) const;
    void nextNumber();
    void nextSound();
    void soundComplete();
    void endGame();
    void textEvent();
    void waiting();

    speech::DictationReader* reader_ = nullptr;
    std::vector<Row> rows_;
    Pending pending_ = Pending::None;
    bool inputOpen_ = false;
    bool ended_ = true;
};

class Main : public practice::Main {
public:
    explicit Main(std::shared_ptr<tq::ModuleContext> context);

protected:
    void makeViews(const Mode& mode) override;
};

}  // namespace pairs
