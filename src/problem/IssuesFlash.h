#pragma once
#include "src/problem/IssuesCore.h"

namespace problem::flash {

// The copy of the flashed-numbers and dictation-calculation drills: commas already in the text
// (an answer being typed) are removed first, so "1,2345" becomes "12,345".
class Issues : public IssuesCore {
public:
    static std::string comma(const std::string& text);
};

}  // namespace problem::flash
