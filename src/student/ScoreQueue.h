#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/io/UrlCoding.h"

class Navigate;

namespace practice {

// Score submissions waiting for the learning service: one file in private storage shared by
// every practice module. A request is stored whole (its address, with the member_id of the
// pupil it was made for, and its form fields as they were) before it is posted, and leaves
// only when the service answers 2xx. Leftovers go out oldest first, one at a time, at the next
// start of a practice module and after the next successful submission. A request whose reply
// was lost after the service stored it goes out again, so the service can see it twice.
class ScoreQueue {
public:
    struct Record {
        std::string id;
        std::string url;
        tq::FormFields fields;
    };
    // The oldest records are dropped beyond this, with a debug line.
    static constexpr std::size_t CAPACITY = 300;
    // A full queue takes well under 200 KB: a file over this, or nested deeper than
    // MAX_DEPTH, was not written by us and is set aside unread.
    static constexpr std::uintmax_t MAX_BYTES = 1 << 20;
    static constexpr int MAX_DEPTH = 8;

    static std::filesystem::path file();
    // Oldest first; empty when there is no queue. An unreadable one is moved aside under a
    // name of its own (scores.json.unreadable-...), so no earlier copy is overwritten.
    static std::vector<Record> records();
    // Removes the half-written temporaries a kill left beside the queue; the number removed.
    static int removeTemporaries();

    // Stores the request, then posts it through nav; reply gets Navigate's "Complete,..." or
    // "Error,...". After a 2xx the request leaves the queue and the leftovers are posted.
    static void submit(Navigate& nav, const std::string& url, const tq::FormFields& fields,
                       std::function<void(const std::string& reply)> reply);
    // Posts the leftovers, oldest first, one at a time; stops at the first failure.
    static void flush();
    // Lets go of what the module's statics got while it posted (the ids in flight, the
    // leftovers' channel), so that a stopped module's code can be closed. At the frame's end.
    static void release();

    // Stores a request; its id, or "" when the queue cannot be written.
    static std::string add(const std::string& url, const tq::FormFields& fields);
    static void remove(const std::string& id);
};

}  // namespace practice
