#pragma once
#include <string>

// The logged-in pupil: filled as a whole by each successful login and kept after logging out
// until the next one replaces it.
struct UserInfo {
    static inline std::string id;
    static inline std::string name;  // already unescaped
    static inline std::string no;    // the member number
};
