/*
 * Sets the drill's starting values, creates its views and decides which entered answers count as
 * right. Main's constructor fills the shared Data before makeViews registers the course types and
 * builds menu, check, end and game. MenuEnd compares a result row by turning the entries into
 * plain decimals and matching them with the joined expected values.
 */
#include "drills/gugudan/Views.h"
#include "platform/module/ModuleEntry.h"
#include "shell/CDebug.h"
#include "src/problem/Data.h"

namespace gugudan {

namespace {

std::string joined(const nlohmann::json& v, const char* separator) {
    if (!v.is_array()) return practice::MenuEnd::valueText(v);
    std::string text;
    for (std::size_t i = 0; i < v.size(); ++i) text += (i ? separator : "") + practice::MenuEnd::valueText(v[i]);
    return text;
}

// Entered texts read as numbers, written back as decimals; empty when one is no number.
std::string numbers(const nlohmann::json& v) {
    if (!v.is_array() || v.empty()) return "";
    std::string text;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string t = practice::MenuEnd::valueText(v[i]);
        // At most nine digits keeps std::stoi within int, so it cannot throw here. One bad entry
        // makes the whole list unreadable, not just that place.
        if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return "";
        text += (i ? "," : "") + std::to_string(std::stoi(t));
    }
    return text;
}

}  // namespace

std::string MenuEnd::shown(const nlohmann::json& v) const { return joined(v, " , "); }

// Row[0] holds the expected values and row[1] the entries. [[5, 2], ["05", "2"]] gives "5,2" on
// both sides and is right. The empty text from numbers is refused first, so it cannot match an
// empty expected list.
bool MenuEnd::answers(const nlohmann::json& row) const {
    if (!row.is_array() || row.size() < 2) return false;
    const std::string a = numbers(row[1]);
    return !a.empty() && a == joined(row[0], ",");
}

Main::Main(std::shared_ptr<tq::ModuleContext> context) : practice::Main(std::move(context)) {
    focusBeforeData = true;
    logStyle.word = "구구단.";
    logStyle.endSteps = true;
    practice::Data::laver = {2};
    practice::Data::line = 2;
    practice::Data::busu = 0;
    if (loading) {
        loading->file = "voice99.mod";
        loading->fallbacks = {"../", "../../", "../구구단 랑독/", "../../구구단 랑독/"};
    }
}

void Main::makeViews(const Mode&) {
    auto lib = library();
    // Without a library no view is made at all.
    if (!lib) return;
    practice::sixstep::MyTimer::registerClass(*lib);
    lib->registerClass<GameType1>("gugudanType1");
    lib->registerClass<GameType2>("gugudanType2");
    lib->registerClass<GameType3>("gugudanType3");
    lib->registerClass<GameType4>("gugudanType4");
    lib->registerClass<GameType5>("gugudanType5");
    menu = make<Menu>("gugudanMenu");
    check = make<MenuCheck>("gugudanCheck");
    end = make<MenuEnd>(practice::MenuEnd::version.symbol);
    auto g = make<Game>("gugudanGame");
    // Copies the sound out of the library; a name it lacks becomes an empty optional.
    auto sound = [&](const char* name) -> std::optional<tq::Sound> {
        if (const tq::Sound* s = lib->sound(name)) return *s;
        return std::nullopt;
    };
    // The cast gives null when the reader is of another kind, and init receives that null.
    if (g) g->init(dynamic_cast<speech::TimesTableReader*>(reader()), sound("ok"), sound("No"));
    game = g;
}

}  // namespace gugudan

TQ_MODULE_ENTRY(context) { return std::make_shared<gugudan::Main>(context); }
