#pragma once
#include "src/student/kit/Button.h"

namespace practice {

// The kit button every practice view uses: look clip `bg`, label `txt`.
class ButtonStyle_1 : public Button {
public:
    ButtonStyle_1();
};

}  // namespace practice
