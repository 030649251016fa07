#pragma once
#include "src/student/View.h"
#include "src/student/calccommon/Groups.h"

namespace flash {

// The flashed-numbers menu: digits, kind, rows, judging, display time and problem count.
class Menu : public practice::View {
public:
    Menu();
    void init();
    void nextPage() override;
    calc::Groups groups;

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The check view: the choice as settings and score record; each start draws a new set.
class MenuCheck : public practice::View {
public:
    MenuCheck();
    void init();
    void setData(const nlohmann::json& choice) override;
    void nextPage() override;
    void prevPage() override;

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// "2분" for ten problems, "4분" for twenty.
std::string timeText(double count);

}  // namespace flash
