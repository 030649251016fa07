/*
 * Stamps each debug line with a header and the milliseconds since the log began, then passes it to
 * the local channel, the console and, if set, a log file. The static calls share one instance,
 * made on first use by whichever call comes first, setters included. Turning isDebugOut off
 * silences all three outputs, while isTrace governs only the console copy. The detail helpers
 * merely build text for a caller to log.
 */
#include "shell/CDebug.h"

#include <chrono>

#include "platform/app/Console.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/io/LocalChannel.h"
#include "shell/LogFile.h"

std::unique_ptr<CDebug> CDebug::m_refThis;

namespace {

// Steady-clock time has an arbitrary zero, so only the difference of two readings means anything;
// changes to the system time do not disturb it.
double wallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Strings come out bare, without JSON quotes or escapes; other values come out as JSON, such as 5
// or null.
std::string textOf(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string nodeText(const tq::DisplayObject& node) {
    return node.name().empty() ? std::string("[object]") : node.name();
}

}  // namespace

CDebug::CDebug() = default;
CDebug::~CDebug() = default;

CDebug& CDebug::getThis() {
    if (!m_refThis) {
        m_refThis.reset(new CDebug());
        m_refThis->send(METHOD_START,
                        {"Debugger Start!!!\n"
                         "로컬 채널 이름이 \"_\"로 시작하지 않으면 같은 로컬 샌드박스 안에서만 동작합니다. "
                         "서로 다른 도메인 사이에서는 도메인 권한을 허용해도 동작하지 않습니다.\n\n"});
        // Set after the greeting is sent, so elapsed times count from here.
        m_refThis->m_StrtTime = wallMs();
    }
    return *m_refThis;
}

void CDebug::send(const std::string& method, const std::vector<std::string>& args) {
    onStatus(tq::LocalChannel::send(CHANNEL, method, args));
}

std::size_t CDebug::utf16Length(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        // "A" (1 byte) and "한" (3 bytes) count 1 each, an emoji of 4 bytes counts 2.
        n += (c >= 0xF0) ? 2 : 1;          // four-byte sequences need a surrogate pair
    }
    return n;
}

void CDebug::out(const std::string& text, const std::string& level) {
    CDebug& self = getThis();
    if (!self.isDebugOut) return;
    const std::size_t length = utf16Length(text);
    if (length > MAX_TEXT) {
        // This notice is short enough to pass the check itself, so the recursion ends after one
        // level; the long text reaches no output.
        out("CDebug.out   20k를 초과하였습니다. (최대 40kbyte가 한계)   length: " + std::to_string(length));
        return;
    }
    const auto elapsed = static_cast<long long>(wallMs() - self.m_StrtTime);
    const std::string line = self.m_HeadStr + "Seq: \t" + std::to_string(elapsed) + ", \t " + text;
    self.send(METHOD_LINE, {line, level});
    if (self.isTrace) tq::trace(line);
    if (self.logFile_) self.logFile_->write(line);
}

bool CDebug::getIsTrace() { return getThis().isTrace; }
void CDebug::setIsTrace(bool on) { getThis().isTrace = on; }
bool CDebug::getIsDebugOut() { return getThis().isDebugOut; }
void CDebug::setIsDebugOut(bool on) { getThis().isDebugOut = on; }
void CDebug::prefixStr(const std::string& text) { getThis().m_HeadStr = text; }
void CDebug::setLogFile(const std::filesystem::path& file) {
    CDebug& self = getThis();
    // The old log is destroyed before the new one is made, so the two never coexist, even on the
    // same path.
    self.logFile_.reset();
    if (!file.empty()) self.logFile_ = std::make_unique<LogFile>(file);
}

std::string CDebug::getObjDetail(const nlohmann::json& map) {
    std::string result;
    if (!map.is_object()) return result;
    for (const auto& [key, value] : map.items()) result += "\n" + key + ":" + textOf(value);
    return result;
}

// Nested arrays indent by one tab per level, after an extra line break: [1,[2]] gives
// "\n1\n\n\t2".
std::string CDebug::getArrayDetail(const nlohmann::json& array, int depth) {
    tq::trace("CDebug.getArrayDetail(0)   s_depth: " + std::to_string(depth) + "   arr: " + array.dump());
    std::string result;
    if (!array.is_array()) return result;
    for (const auto& element : array) {
        result += "\n";
        if (element.is_array())
            result += getArrayDetail(element, depth + 1);
        else
            result += std::string(static_cast<std::size_t>(depth), '\t') + textOf(element);
    }
    return result;
}

// Recursing to the parent first puts the outermost name in front; unnamed nodes show as
// "[object]", as in "root.[object].btn".
std::string CDebug::getFullPath(const tq::DisplayObject& node) {
    if (!node.parent()) return nodeText(node);
    return getFullPath(*node.parent()) + "." + nodeText(node);
}
