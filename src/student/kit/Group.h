#pragma once
#include <memory>

namespace practice {

class Button;

// A radio group of kit buttons: target is the member selected now. Members hold their group;
// the group holds its target weakly, so a view that lets go of its buttons frees them.
class Group {
public:
    explicit Group(const std::shared_ptr<Button>& first = nullptr) : target_(first) {}

    std::shared_ptr<Button> target() const { return target_.lock(); }
    void setTarget(const std::shared_ptr<Button>& button) { target_ = button; }

private:
    std::weak_ptr<Button> target_;
};

}  // namespace practice
