#pragma once
#include <memory>

#include "platform/display/TextField.h"
#include "src/student/View.h"
#include "src/student/kit/ButtonStyle_1.h"
#include "src/student/sixstep/LevelsData.h"

namespace sixstep {

// The six-step check view: shows the choice, turns it into the run's settings and score record,
// and starts each game with rows from a pool that runs through a shuffled table before any
// row comes again.
class MenuCheck : public practice::View {
public:
    MenuCheck();
    void init();
    void setData(const nlohmann::json& choice) override;
    // Draws Data::all rows and starts the game.
    void nextPage() override;
    void prevPage() override;

    // The rows of the chosen level no game has used yet.
    const LevelsData::Table& pool() const { return pool_; }
    // The next set, taken from the pool (refilled when it runs short).
    LevelsData::Table draw();

    std::shared_ptr<practice::ButtonStyle_1> prev, next, laver0, type0;

private:
    LevelsData::Table pool_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sixstep
