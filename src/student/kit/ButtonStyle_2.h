#pragma once
#include "src/student/kit/Button.h"

namespace practice {

// A variant with a wide label centred on the button's origin; the whole drawing takes the
// pointer. No view of this system uses it.
class ButtonStyle_2 : public Button {
public:
    ButtonStyle_2();
    // Sets the text only, without placing the label again.
    void setText(const std::string& label) override;

protected:
    // 140 wide, centred on the origin.
    void layLabel() override;
    // Keeps the place the art gave the label, stretched with the button's height.
    void centreLabel() override {}
    void takeScale() override;
};

}  // namespace practice
