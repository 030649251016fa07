#pragma once
// The times-table drill's views: the menu, the check view, the game with its five course
// views, and the 20-row end view.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drills/gugudan/LevelsData.h"
#include "platform/display/TextField.h"
#include "platform/sound/Sound.h"
#include "src/problem/speech/TimesTableReader.h"
#include "src/student/Main.h"
#include "src/student/MenuEnd.h"
#include "src/student/kit/ButtonStyle_1.h"
#include "src/student/kit/Group.h"
#include "src/student/kit/MyTimerSixStep.h"

namespace gugudan {

using practice::Button;
using Buttons = std::shared_ptr<practice::ButtonStyle_1>;

// One option row's choices: its title, the key the choice goes under, and label = value pairs.
struct OptionSpec {
    std::string title;
    std::string key;
    std::vector<std::pair<std::string, int>> options;
};

class Menu : public practice::View {
public:
    Menu();
    void nextPage() override;

    // The course setup: rows, their labels and remembered choices.
    void setType(int course);
    // The title and help of a course, as the course buttons preview it.
    void preview(int course);
    int course() const { return type_; }

    static const std::array<OptionSpec, 5> obj;
    // Per course, the option set of rows 0 to 2 (an index into obj, or -1 for an empty row).
    static const std::array<std::array<int, 3>, 6> ButStyle;

    std::array<Buttons, 9> laver;
    std::array<Buttons, 5> type;
    std::array<std::array<Buttons, 3>, 3> b;
    Buttons next;
    std::shared_ptr<practice::Group> laverGroup, typeGroup;
    std::array<std::shared_ptr<practice::Group>, 3> bGroup;

private:
    void buttonChange(Button& button);
    void optionChange(Button& button);
    void select(int row, int index);
    // The options row r offers in the current course, or none.
    const OptionSpec* rowOptions(int r) const;

    int type_ = 1;
    // Per course, the remembered option index of rows 0 to 2.
    std::array<std::array<int, 3>, 6> ButDef{{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}}};
    tq::TextFormat helpFormat_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class MenuCheck : public practice::View {
public:
    MenuCheck();
    void setData(const nlohmann::json& choices) override;
    void nextPage() override;
    void prevPage() override;

    // The settings line of a choice map.
    static std::string titleOf(const nlohmann::json& choices);
    // A new draw with the settings in Data.
    nlohmann::json wenti();

    Buttons prev, next;
    std::vector<Row> wentis;

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// What the game view drives of a course view.
class CourseView : public tq::MovieClip {
public:
    // One result row [expected, ""] per problem, and in course 3 one voice sequence each.
    virtual void setData(speech::TimesTableReader* reader, const std::vector<Row>& rows, nlohmann::json& results,
                         std::vector<speech::Sequence>& sequences);
    // Shows problem p (from 1), empties the entries and focuses the first.
    virtual void textEvent(int p, const Row& row) = 0;
    // The entries against the expected values; the first wrong one is focused and selected.
    bool check(const nlohmann::json& expected);
    // The entry texts, in order.
    std::vector<std::string> Text() const;

    // Whether an entry's digits read as the expected number ("07" answers 7; empty never does).
    static bool matches(const std::string& entry, int expected);

protected:
    std::shared_ptr<tq::TextField> field(const std::string& name) const { return getChild<tq::TextField>(name); }
    void setText(const std::string& name, const std::string& text) const;
    void focus(const std::shared_ptr<tq::TextField>& f) const;
    // Expected values of row i.
    virtual Row expected(std::size_t i, const Row& row) const = 0;
    // The entry fields checked now.
    virtual std::vector<std::shared_ptr<tq::TextField>> entries() const = 0;
    // Shows box under whichever of fields holds the focus, and hides it otherwise.
    void followFocus(std::shared_ptr<tq::DisplayObject> box, std::vector<std::shared_ptr<tq::TextField>> fields);
    // Moves the focus to to at every edit of from, while when() holds.
    void chain(const std::shared_ptr<tq::TextField>& from, const std::shared_ptr<tq::TextField>& to,
               std::function<bool()> when = nullptr);
};

class GameType1 : public CourseView {
public:
    GameType1();
    void textEvent(int p, const Row& row) override;

protected:
    Row expected(std::size_t i, const Row& row) const override;
    std::vector<std::shared_ptr<tq::TextField>> entries() const override;
};

class GameType3 : public CourseView {
public:
    GameType3();
    void setData(speech::TimesTableReader* reader, const std::vector<Row>& rows, nlohmann::json& results,
                 std::vector<speech::Sequence>& sequences) override;
    void textEvent(int p, const Row& row) override;

protected:
    Row expected(std::size_t i, const Row& row) const override;
    std::vector<std::shared_ptr<tq::TextField>> entries() const override;
};

class GameType4 : public CourseView {
public:
    GameType4();
    void textEvent(int p, const Row& row) override;

protected:
    Row expected(std::size_t i, const Row& row) const override;
    std::vector<std::shared_ptr<tq::TextField>> entries() const override;

private:
    int blank_ = 1;
};

class GameType5 : public CourseView {
public:
    GameType5();
    void textEvent(int p, const Row& row) override;

protected:
    Row expected(std::size_t i, const Row& row) const override;
    std::vector<std::shared_ptr<tq::TextField>> entries() const override;

private:
    int p_ = 1;
};

// The listening course: the table recited line by line, the line spoken highlighted.
class GameType2 : public tq::MovieClip {
public:
    GameType2();
    void setData(speech::TimesTableReader* reader);
    // Starts the recital from the beginning ("다시듣기").
    void nextPage();
    // Back to the menu ("《 다시선택  ").
    void prevPage();
    void textSoundEvent(const std::string& data);
    // Stops the voice and the wait, as the module closes.
    void cancel();

    Buttons prev, next;
    int no = 2, m = 0, n = 0;

private:
    void nextSound(int i);
    void drawLines(int t);
    void complete();
    int firstTable() const;
    void later(std::function<void()> fn, unsigned ms);

    speech::TimesTableReader* reader_ = nullptr;
    std::vector<speech::Sequence> wenTis_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class Game : public practice::View {
public:
    Game();
    void init(speech::TimesTableReader* reader, std::optional<tq::Sound> ok, std::optional<tq::Sound> no);
    void setData(const nlohmann::json& problems) override;
    // Checks the answer ("  다음문제 》" and Enter).
    void nextPage() override;
    void endGame();
    void cancelPlay() override;

    Buttons next;
    std::shared_ptr<practice::sixstep::MyTimer> sigan;
    std::size_t no = 0;
    nlohmann::json daanNums = nlohmann::json::array();

    static constexpr double OK_FROM_MS = 100, NO_FROM_MS = 200, VOLUME = 0.5;
    static constexpr unsigned STEP_MS = 500;

private:
    void nextSound();
    void nextWenti();
    void later(std::function<void()> fn, unsigned ms);
    bool onShow() const;

    speech::TimesTableReader* sound_ = nullptr;
    std::optional<tq::Sound> ok_, no_;
    std::vector<Row> myData_;
    std::vector<speech::Sequence> wenTis_;
    std::shared_ptr<CourseView> view_;
    std::shared_ptr<GameType2> listening_;
    bool running_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The end view: expected and entered values are lists, shown joined by " , " and compared as
// numbers, so an accepted entry with a leading zero is right here too.
class MenuEnd : public practice::MenuEnd {
public:
    std::string shown(const nlohmann::json& v) const override;
    bool answers(const nlohmann::json& row) const override;
};

class Main : public practice::Main {
public:
    explicit Main(std::shared_ptr<tq::ModuleContext> context);

protected:
    void makeViews(const Mode& mode) override;
};

}  // namespace gugudan
