#pragma once
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

// Copy by key into the practice records: a field takes a value of its kind or stays as it is.
namespace practice::field {

// A number (a flag counts as 0 or 1); false for anything else.
inline bool number(const nlohmann::json& v, double& out) {
    if (v.is_boolean()) {
        out = v.get<bool>() ? 1 : 0;
        return true;
    }
    if (!v.is_number()) return false;
    out = v.get<double>();
    return std::isfinite(out);
}

// A whole-number field keeps the value's whole part; a value it cannot hold leaves it.
template <class Int>
bool whole(const nlohmann::json& v, Int& field) {
    double d;
    if (!number(v, d)) return false;
    d = std::trunc(d);
    if (d < static_cast<double>(std::numeric_limits<Int>::min()) ||
        d > static_cast<double>(std::numeric_limits<Int>::max()))
        return false;
    field = static_cast<Int>(d);
    return true;
}

inline bool flag(const nlohmann::json& v, bool& field) {
    double d;
    if (!number(v, d)) return false;
    field = d != 0;
    return true;
}

}  // namespace practice::field
