#pragma once
#include "src/problem/IssuesCore.h"

namespace problem::sixstep {

// The copy of the six-step dictation and the bead-moving demonstration: its separators go into
// the text as it stands (those modules never format typed text with it).
class Issues : public IssuesCore {
public:
    static std::string comma(const std::string& text) { return groupThousands(text); }
};

}  // namespace problem::sixstep
