#pragma once
#include <string>

// The learning service's address when --service gives none.
namespace settings {
inline const std::string DEFAULT_SERVICE = "http://127.0.0.1:8080";
}
