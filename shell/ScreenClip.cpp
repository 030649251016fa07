/*
 * Lookup helpers shared by the screens, built so that a piece missing from the art yields null
 * and, through child, a log line naming the screen. Callers have to test the result before using
 * it.
 */
#include "shell/ScreenClip.h"

#include "job/com/UserInfo.h"
#include "platform/display/TextField.h"
#include "platform/net/Browser.h"
#include "shell/CDebug.h"
#include "src/global/LearningService.h"

namespace screen {

std::shared_ptr<tq::DisplayObject> child(const tq::DisplayObjectContainer& parent, std::string_view name,
                                         std::string_view who) {
    auto found = parent.getChildByName(name);
    if (!found) CDebug::out(std::string(who) + "   missing in the art: " + std::string(name));
    return found;
}

std::shared_ptr<tq::TextField> textField(const tq::DisplayObjectContainer& parent, std::string_view name,
                                         std::string_view who) {
    // A child of another type also gives null, but without a log line, since child did find it.
    auto field = std::dynamic_pointer_cast<tq::TextField>(child(parent, name, who));
    return field;
}

void setTextIfAny(const tq::DisplayObjectContainer& parent, std::string_view name, const std::string& text) {
    // Looks the field up directly and not through child, so an absent one is skipped silently.
    if (auto field = parent.getChild<tq::TextField>(name)) field->setText(text);
}

void openScorePage() {
    // Reads the user's id and number at each call, so the address follows whoever is set at that
    // moment.
    const std::string url = LearningService::scorePageUrl(UserInfo::id, UserInfo::no);
    CDebug::out("score page: " + url);
    tq::openInBrowser(url, "_blank");
}

}  // namespace screen
