#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class LogFile;

namespace tq {
class DisplayObject;
class EventDispatcher;
}

// The application's debug log: one instance for the shell and every module it loads (it lives
// in the shared library), sending each line over the local channel "_mylc" to a viewer, if one
// listens, and mirroring it to the developer console.
class CDebug {
public:
    static inline const std::string CHANNEL = "_mylc";
    static inline const std::string METHOD_LINE = "printViewer";
    static inline const std::string METHOD_START = "debug3";
    static inline const std::string NOTICE = "NOTICE";
    // A channel message carries at most 40 kB, which 20000 two-byte units fill.
    static constexpr std::size_t MAX_TEXT = 20000;

    static void out(const std::string& text, const std::string& level = NOTICE);
    static bool getIsTrace();
    static void setIsTrace(bool on);
    static bool getIsDebugOut();
    static void setIsDebugOut(bool on);
    // A header put before every later line.
    static void prefixStr(const std::string& text);
    // Every later line also goes to this file (bounded and rotated, see LogFile); an empty
    // path stops that. The application's main sets it; tests and tools leave it off.
    static void setLogFile(const std::filesystem::path& file);

    // Developer tools: "\nkey:value" per key of an object; a nested listing of an array; the
    // instance names from the outermost container down to a node, joined by ".".
    static std::string getObjDetail(const nlohmann::json& map);
    static std::string getArrayDetail(const nlohmann::json& array, int depth = 0);
    static std::string getFullPath(const tq::DisplayObject& node);

    // The length of UTF-8 text in 16-bit units, the unit of the channel's limit.
    static std::size_t utf16Length(const std::string& text);

    CDebug(const CDebug&) = delete;
    CDebug& operator=(const CDebug&) = delete;
    ~CDebug();

private:
    CDebug();
    static CDebug& getThis();
    void send(const std::string& method, const std::vector<std::string>& args);
    // Delivery is not awaited: a send nobody receives fails silently.
    void onStatus(const std::string& level) { (void)level; }

    double m_StrtTime = 0;
    bool isTrace = true;
    bool isDebugOut = true;
    std::string m_HeadStr;
    std::unique_ptr<LogFile> logFile_;
    static std::unique_ptr<CDebug> m_refThis;
};
