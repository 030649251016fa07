#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/time/Clock.h"

namespace tq {
class Stage;
class Sprite;
}

// A module's runtime helpers: its stage reference, one pending timeout shared by all its
// views, and small tools. Linked privately into each module, so every loaded module has its
// own statics.
class R {
public:
    // Held weakly: the module's statics outlive neither the stage nor the module.
    static inline std::weak_ptr<tq::Stage> stage;
    // The id of the timeout set last through timeout().
    static inline tq::TimeoutId time = 0;
    static inline nlohmann::json code = nlohmann::json::object();

    // One call of fn after delayMs. Only the last one set can be cancelled by timeClose().
    static void timeout(std::function<void()> fn, unsigned delayMs = 1);
    static void timeClose();

    // Zeros put in front of the text up to the width.
    static std::string zero(const std::string& text, unsigned width = 2);
    // "key value" per key, to the developer console.
    static void print(const nlohmann::json& map);
    // A do-nothing callback.
    template <class... Args>
    static void empty(Args&&...) {}
    // Memory is reclaimed as it is released here; nothing to ask for.
    static void gc() {}
    // An empty display node, made on first use.
    static const std::shared_ptr<tq::Sprite>& nullHit();
};
