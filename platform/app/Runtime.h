#pragma once
#include <string>

namespace tq {

// Facts about the runtime and the application's one setting.
class Runtime {
public:
    // "Linux 6.1.0-18-amd64" (system name and release).
    static std::string os();
    // The user's language as a code: "ko", "en" (from LC_ALL, LC_MESSAGES, LANG; "en" when none).
    static std::string language();
    // This runtime's version text.
    static std::string version();

    // The learning service's address (scheme and host, no trailing "/"); the shell sets it from
    // --service, and modules read it here.
    static inline const std::string DEFAULT_SERVICE_ADDRESS = "http://127.0.0.1:8080";
    static std::string serviceAddress();
    static void setServiceAddress(std::string address);

    // How touches reach the program. Only stored: SDL delivers touches as pointer events either way.
    enum class InputMode { Gesture, TouchPoint };
    static InputMode inputMode();
    static void setInputMode(InputMode mode);

    // The desktop has no on-screen keyboard whose mode the program sets.
    enum class ConversionMode { Unknown, AlphanumericHalf };
    static bool hasInputMethod() { return false; }
    static ConversionMode conversionMode() { return ConversionMode::Unknown; }
    // Does nothing where there is no input method; false then.
    static bool setConversionMode(ConversionMode mode);
};

}  // namespace tq
