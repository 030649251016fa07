#pragma once
#include "src/student/View.h"
#include "src/student/calccommon/Groups.h"

namespace hosan {

// The dictation-calculation menu: digits, kind, rows and reading speed (ten problems, no limit).
class Menu : public practice::View {
public:
    void init(bool abacus);
    void nextPage() override;
    calc::Groups groups;

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The check view: the choice as settings and score record; each start draws a new set.
class MenuCheck : public practice::View {
public:
    void init();
    void setData(const nlohmann::json& choice) override;
    void nextPage() override;
    void prevPage() override;

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hosan
