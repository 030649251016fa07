/*
 * Thin static wrappers over the platform clock, console and display nodes; a new timeout()
 * overwrites the stored id, so an earlier timeout still fires.
 */
#include "src/global/R.h"

#include "platform/app/Console.h"
#include "platform/display/Sprite.h"

void R::timeout(std::function<void()> fn, unsigned delayMs) {
    time = tq::Clock::get().setTimeout(delayMs, std::move(fn));
}

void R::timeClose() { tq::Clock::get().clearTimeout(time); }

std::string R::zero(const std::string& text, unsigned width) {
    // Keeps the unsigned subtraction below from wrapping; zero("123", 2) stays "123", zero("7", 2)
    // gives "07".
    if (text.size() >= width) return text;
    return std::string(width - text.size(), '0') + text;
}

void R::print(const nlohmann::json& map) {
    if (!map.is_object()) return;
    for (const auto& [key, value] : map.items())
        tq::trace(key + " " + (value.is_string() ? value.get<std::string>() : value.dump()));
}

const std::shared_ptr<tq::Sprite>& R::nullHit() {
    static const std::shared_ptr<tq::Sprite> node = std::make_shared<tq::Sprite>();
    return node;
}
