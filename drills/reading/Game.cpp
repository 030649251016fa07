#include <algorithm>

#include "drills/reading/Views.h"
#include "platform/display/Stage.h"
#include "shell/CDebug.h"
#include "src/global/R.h"
#include "src/problem/Data.h"
#include "src/problem/IssuesFlash.h"
#include "src/student/MyData.h"

namespace reading {

namespace {

constexpr std::uint32_t RIGHT_INPUT = 0xFF3300;
constexpr unsigned STEP_MS = 500;

}  // namespace

Game::Game() {
    Text = getChild<tq::TextField>("Text");
    numb = getChild<tq::TextField>("numb");
    next = getChild<practice::ButtonStyle_1>("next");
    ren = getChild<tq::MovieClip>("ren");
    sigan = getChild<practice::sixstep::MyTimer>("sigan");
    // The abacus, its input and the next button stand on one panel, drawn larger than the
    // places the game gives them.
    auto panel = getChild<tq::DisplayObjectContainer>("panel");
    tq::DisplayObjectContainer& parts = panel ? *panel : *this;
    if (!Text) Text = parts.getChild<tq::TextField>("Text");
    if (!next) next = parts.getChild<practice::ButtonStyle_1>("next");
    bg = parts.getChild<tq::DisplayObject>("bg");
    zupan = parts.getChild<zupan::practice_c::ZupanRobot>("zusan");
    for (int i = 0; i < LevelsData::LEVELS; ++i)
        if (auto b = getChild<practice::ButtonStyle_1>("laver" + std::to_string(i))) indicators.push_back(b);
}

void Game::init(speech::VoiceReader*) {
    if (ren) {
        auto* r = ren.get();
        ren->gotoAndStop(1);
        ren->addFrameScript("okEnd", [r] { r->gotoAndStop(1); });
        ren->addFrameScript("noEnd", [r] { r->gotoAndStop(1); });
    }
    for (std::size_t i = 0; i < indicators.size(); ++i) {
        indicators[i]->setData(std::to_string(i + 1) + "단계", nullptr, static_cast<double>(i + 1));
        indicators[i]->setMouseEnabled(false);
        indicators[i]->setMouseChildren(false);
    }
    if (next) {
        next->setData("  다음 》", [this](practice::Button&) { nextPage(); }, 0, nullptr, "next");
        next->setStyle(3);
        next->setOverStyle(2);
    }
    if (Text) {
        Text->setMaxChars(6);
        Text->setRestrict("0-9,");
    }
    inputOpen_ = false;
    if (Text) Text->setVisible(false);
    if (next) next->setVisible(false);
    if (bg) bg->setAlpha(0.5);
}

void Game::setSounds(tq::Sound ok, tq::Sound no) {
    ok_ = std::move(ok);
    no_ = std::move(no);
}

int Game::level() const { return practice::Data::laver.empty() ? 1 : std::clamp(practice::Data::laver[0], 1, LevelsData::LEVELS); }

void Game::hideHand() {
    if (zupan && zupan->numChildren() > 2) zupan->getChildAt(2)->setVisible(false);
}

void Game::setData(const nlohmann::json& numbers) {
    CDebug::out("Game.setData.0  data.length: " + std::to_string(numbers.is_array() ? numbers.size() : 0));
    no = 0;
    ended_ = false;
    right_ = false;
    numbers_.clear();
    if (numbers.is_array())
        for (const auto& v : numbers)
            if (v.is_number_integer() && v.get<long long>() > 0) numbers_.push_back(v.get<long long>());
    daanNums = nlohmann::json::array();
    const bool wide = level() >= 4;
    if (zupan) {
        zupan->reSet(0, 0, wide ? 5 : 3);
        const double x = wide ? 70 : 120;
        zupan->setX(x);
        const double w = zupan->zusan ? zupan->zusan->width() : 0;
        if (bg) {
            bg->setX(x);
            bg->setWidth(w);
        }
        if (Text) {
            Text->setX(x);
            Text->setWidth(w);
        }
        if (next && bg) next->setX(bg->x() + bg->width() + 6);
    }
    for (auto n : numbers_) daanNums.push_back({problem::flash::Issues::comma(std::to_string(n)), ""});
    for (auto& b : indicators) b->setStyle(1);
    const auto at = static_cast<std::size_t>(level() - 1);
    if (at < indicators.size()) indicators[at]->setCheck(true);
    if (sigan) {
        std::weak_ptr<int> alive = alive_;
        sigan->start(0, practice::Data::time, [this, alive] {
            if (alive.lock()) endGame();
        });
    }
    nextSound();
}

void Game::nextSound() {
    if (ended_) return;
    if (no >= practice::Data::all || no >= numbers_.size()) {
        endGame();
        return;
    }
    right_ = false;
    inputOpen_ = false;
    hideHand();
    if (next) next->setVisible(false);
    if (Text) Text->setVisible(false);
    if (bg) bg->setAlpha(0.5);
    if (numb) numb->setText(std::to_string(no + 1));
    if (zupan) zupan->setNum(0);
    std::weak_ptr<int> alive = alive_;
    R::timeout([this, alive] {
        if (alive.lock()) soundComplete();
    }, STEP_MS);
}

void Game::inputState() {
    inputOpen_ = true;
    hideHand();
    if (next) next->setVisible(true);
    if (bg) bg->setAlpha(1);
    if (Text) {
        Text->setVisible(true);
        Text->setText("");
        Text->setTextColor(0x000000);
        if (auto* s = Text->stage()) s->setFocus(Text.get());
    }
}

void Game::soundComplete() {
    if (ended_) return;
    inputState();
    if (zupan) {
        zupan->tergi();
        zupan->setNum(static_cast<double>(numbers_[no]));
    }
}

void Game::nextPage() {
    if (ended_ || !inputOpen_ || right_ || !Text) return;
    const std::string typed = Text->text();
    if (typed == daanNums[no][0].get<std::string>()) {
        right_ = true;
        if (ren) ren->gotoAndPlay("ok");
        daanNums[no][1] = typed;
        Text->setTextColor(RIGHT_INPUT);
        if (auto* s = Text->stage(); s && s->focus() == Text.get()) s->setFocus(nullptr);
        ok_.play(100, 0.5);
        ++no;
        std::weak_ptr<int> alive = alive_;
        R::timeout([this, alive] {
            if (alive.lock()) nextSound();
        }, STEP_MS);
        return;
    }
    if (ren) ren->gotoAndPlay("no");
    no_.play(200, 0.5);
    inputState();
}

void Game::endGame() {
    if (ended_) return;
    ended_ = true;
    inputOpen_ = false;
    if (sigan) {
        sigan->stop();
        practice::MyData::minute = sigan->minute;
        practice::MyData::second = sigan->second;
    }
    R::timeClose();
    practice::Main::child(practice::Main::END, daanNums);
}

void Game::cancelPlay() {
    ended_ = true;
    if (sigan) sigan->stop();
    R::timeClose();
    if (zupan) zupan->cancelPlay();
    practice::Main::child(practice::Main::CHECK, nullptr);
}

}  // namespace reading
