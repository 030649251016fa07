#pragma once
#include <functional>
#include <memory>
#include <string>

#include "src/student/kit/Button.h"

namespace practice {

// The kit button every practice view uses: look clip `bg`, label `txt`.
class ButtonStyle_1 : public Button {
public:
    ButtonStyle_1();
};

// A button that moves between pages ("시작하기", "다음문제", "다시선택"): its label and name, the
// blue look with the second hover look. Does nothing without a button.
void pageButton(const std::shared_ptr<ButtonStyle_1>& button, const std::string& label,
                std::function<void(Button&)> chang, const std::string& name);
// The same, its click running fn only while its view lives (alive).
void pageButton(const std::shared_ptr<ButtonStyle_1>& button, const std::string& label,
                std::function<void()> fn, std::weak_ptr<int> alive, const std::string& name);

}  // namespace practice
