#pragma once
#include <string>

#include "platform/display/Event.h"

namespace tq {

// Sent by a Loader whose module file cannot be opened: missing, unreadable, refused or
// malformed. text() reads "Error #<errorID>: <what>. URL: <address>".
class IOErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";

    // The error numbers a Loader reports.
    static constexpr int NOT_FOUND = 2001;   // no such file, or it cannot be read
    static constexpr int REFUSED = 2002;     // an address a module may not be opened from
    static constexpr int MALFORMED = 2003;   // not a module file: archive, code, art or sounds
    static constexpr int FAILED = 2004;      // the module's entry point built no root

    IOErrorEvent(int errorID, std::string text) : Event(IO_ERROR), errorID_(errorID), text_(std::move(text)) {}

    int errorID() const { return errorID_; }
    const std::string& text() const { return text_; }

private:
    int errorID_;
    std::string text_;
};

}  // namespace tq
