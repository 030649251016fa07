#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/io/UrlCoding.h"

namespace practice {

// The score record: class-wide fields, each posted as one form field of the score submission
// (ps_ + its name). Each module carries its own copy; the six-step copy starts speed at 1
// (MyDataSpeed1.cpp), the flashed-numbers copy at 0 (MyDataSpeed0.cpp).
class MyData {
public:
    static inline std::int32_t div = 0;
    static inline std::int32_t laver = 0;
    static inline unsigned type = 0;
    static inline unsigned line = 0;
    static double speed;
    static inline unsigned all = 1;
    static inline unsigned minute = 0;
    static inline unsigned second = 0;
    // Always sent as false.
    static inline bool sosu = false;
    static inline unsigned score = 0;
    // Unset unless a frame takes it from a launch key; ps_json is empty then.
    static inline std::optional<std::string> json;

    // The fourteen form fields, in the order they are posted; ps_os, ps_language and ps_version
    // come from the runtime now.
    static tq::FormFields data();
    // The same as a map, for the debug dump.
    static nlohmann::json dataObject();
    // "-------------\n" then "ps_div =>900" and so on to ps_score, one a line.
    static std::string toString();

    // Copy by key; false, and nothing changes, for a field the record lacks or a value it
    // cannot hold.
    static bool set(const std::string& key, const nlohmann::json& value);

    // A number as the runtime writes it: 3, 0.5, -2 (no trailing zeros, no exponent below 1e21).
    static std::string numberText(double v);
};

}  // namespace practice
