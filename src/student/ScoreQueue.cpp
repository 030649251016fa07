/*
 * Keeps score posts in a JSON file until a reply beginning "Complete," removes them. submit()
 * stores a request, posts it and, on success, schedules flush(), which posts one leftover and
 * schedules itself again after each success. Every change reads the whole list, alters it and
 * writes it back. The ids in flight, the flushing flag and the channel live in memory per module;
 * release() drops them while the file keeps the requests.
 */
#include "src/student/ScoreQueue.h"

#include <chrono>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "platform/time/Clock.h"
#include "shell/CDebug.h"
#include "src/global/Navigate.h"

namespace practice {

namespace {

// Requests posted now, by this module: a flush passes them over.
std::set<std::string>& inFlight() {
    static std::set<std::string> ids;
    return ids;
}
bool flushing = false;

// The channel leftovers go out on, made at the first flush.
std::shared_ptr<Navigate>& flushChannel() {
    static std::shared_ptr<Navigate> nav;
    return nav;
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool ok(const std::string& reply) { return reply.rfind("Complete,", 0) == 0; }

// From the event loop: a reply handler must not start the next request on its own instance.
void flushLater() {
    tq::Clock::get().setTimeout(0, [] { ScoreQueue::flush(); });
}

// The id is the clock in milliseconds, a dash and 64 random bits as 16 hex digits, so two ids made
// in the same millisecond still differ in practice.
std::string newId() {
    static std::mt19937_64 random{std::random_device{}()};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld-%016llx", static_cast<long long>(ms),
                  static_cast<unsigned long long>(random()));
    return buf;
}

// Each form field becomes a two-element array, name then value, which records() reads back with
// at(0) and at(1). An array keeps the order of the fields and any repeated name.
nlohmann::json toJson(const std::vector<ScoreQueue::Record>& records) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : records) list.push_back({{"id", r.id}, {"url", r.url}, {"fields", r.fields}});
    return list;
}

// dump() would throw on text that is not valid UTF-8; the replace handler writes a substitute
// character instead, so one bad field cannot keep the whole queue from being stored.
bool write(const std::vector<ScoreQueue::Record>& records) {
    std::string error;
    const auto path = ScoreQueue::file();
    if (!tq::createFolders(path.parent_path(), &error) ||
        !tq::writeFile(path, toJson(records).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), &error)) {
        CDebug::out("ScoreQueue.write.0  the queue cannot be written: " + error);
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path ScoreQueue::file() {
    // Joined as a string here: path's operator/ grows the string inside the standard library,
    // which frees this module's block behind its count and keeps the code open.
    std::string dir = tq::Folders::storage().string();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return std::filesystem::path(std::move(dir) + "practice/scores.json");
}

namespace {

// Kept for a person to look at, under a name no other set-aside copy has; a fresh queue starts.
void setAside(const std::filesystem::path& path, const std::string& why) {
    std::error_code ec;
    std::filesystem::path aside;
    // Draws a new id while the name is taken. An error from exists() counts as not taken and ends
    // the loop.
    do {
        aside = path.string() + ".unreadable-" + newId();
    } while (std::filesystem::exists(aside, ec));
    std::filesystem::rename(path, aside, ec);
    CDebug::out("ScoreQueue.records.0  the queue could not be read and was set aside as " + aside.filename().string() +
                ": " + why);
}

}  // namespace

std::vector<ScoreQueue::Record> ScoreQueue::records() {
    const auto path = file();
    if (!tq::pathExists(path)) return {};
    // The size is tested before the file is read, so an oversized one is never loaded into memory.
    if (const auto size = tq::regularFileSize(path); size && *size > MAX_BYTES) {
        setAside(path, std::to_string(*size) + " bytes");
        return {};
    }
    std::vector<Record> out;
    try {
        const std::string text = tq::readFile(path).value_or("");
        // Refused as its nesting goes past the limit, so nothing deep is ever built.
        const auto list = nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            // The queue's own layout opens at depths 0 (list), 1 (record), 2 (fields) and 3 (one
            // name and value), well within the limit of 8.
            const bool opens = event == nlohmann::json::parse_event_t::array_start ||
                               event == nlohmann::json::parse_event_t::object_start;
            // depth counts the arrays and objects around the one that opens.
            if (opens && depth >= MAX_DEPTH)
                throw std::length_error("nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
            return true;
        });
        // at() and get() throw on a missing key or a wrong type, so one malformed record sets the
        // whole file aside instead of giving back a partial list. Text that is empty fails in the
        // parser and ends the same way.
        for (const auto& r : list) {
            Record record{r.at("id").get<std::string>(), r.at("url").get<std::string>(), {}};
            for (const auto& f : r.at("fields")) record.fields.emplace_back(f.at(0).get<std::string>(), f.at(1).get<std::string>());
            out.push_back(std::move(record));
        }
    } catch (const std::exception& e) {
        setAside(path, e.what());
        return {};
    }
    return out;
}

int ScoreQueue::removeTemporaries() {
    const int removed = tq::removeTemporariesOf(file());
    if (removed) CDebug::out("ScoreQueue.removeTemporaries.0  " + std::to_string(removed) + " half-written queue files removed");
    return removed;
}

std::string ScoreQueue::add(const std::string& url, const tq::FormFields& fields) {
    auto list = records();
    Record record{newId(), url, fields};
    list.push_back(record);
    // New records go to the back, so the oldest are at the front: 301 records give a drop of 1,
    // and the first one goes.
    if (list.size() > CAPACITY) {
        const auto drop = list.size() - CAPACITY;
        CDebug::out("ScoreQueue.add.0  the queue is full; the " + std::to_string(drop) + " oldest scores are dropped, from " +
                    list.front().url);
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    // The empty id tells submit() that there is no stored copy to mark or remove.
    return write(list) ? record.id : std::string();
}

void ScoreQueue::remove(const std::string& id) {
    auto list = records();
    const auto before = list.size();
    std::erase_if(list, [&](const Record& r) { return r.id == id; });
    // An id that is not in the queue leaves the file unwritten.
    if (list.size() != before) write(list);
}

void ScoreQueue::submit(Navigate& nav, const std::string& url, const tq::FormFields& fields,
                        std::function<void(const std::string& reply)> reply) {
    // Stored before it is posted, so a stop in between leaves the request for a later flush. If
    // storing fails, id is empty and the request is still posted, just without a copy to fall back
    // on.
    const std::string id = add(url, fields);
    // Without this mark a flush running before the reply would find the record in the file and
    // post it a second time.
    if (!id.empty()) inFlight().insert(id);
    auto done = [id, reply = std::move(reply)](const std::string& text) {
        if (!id.empty()) {
            // The mark goes on failure too, or later flushes in this module would keep passing the
            // record over.
            inFlight().erase(id);
            if (ok(text)) remove(id);
        }
        if (reply) reply(text);
        if (ok(text)) flushLater();
    };
    // One handler serves both callbacks and tells success from failure by the text alone.
    nav.loadData(url, done, fields, "POST", done);
}

void ScoreQueue::release() {
    std::set<std::string>().swap(inFlight());
    flushChannel().reset();
    // A reply that no longer arrives would leave this true, and every later flush would return at
    // once.
    flushing = false;
}

void ScoreQueue::flush() {
    if (flushing) return;
    Record next;
    // The file is read afresh for each leftover. The first record not in flight is taken, so a
    // newer one can go out while an older one still waits for its reply.
    for (auto& r : records()) {
        if (!inFlight().count(r.id)) {
            next = std::move(r);
            break;
        }
    }
    if (next.id.empty()) return;
    auto& nav = flushChannel();
    if (!nav) nav = std::make_shared<Navigate>();
    // The flag and the mark are set before the call, so the handler finds them in place however
    // soon it runs.
    flushing = true;
    inFlight().insert(next.id);
    CDebug::out("ScoreQueue.flush.0  sending a score left over: " + next.url);
    auto done = [id = next.id](const std::string& text) {
        inFlight().erase(id);
        // Cleared before the next flush is scheduled, as that flush would otherwise return at its
        // first line. After a failure no timer is set, so the chain ends here.
        flushing = false;
        if (!ok(text)) {
            CDebug::out("ScoreQueue.flush.1  not sent, kept for later: " + text);
            return;
        }
        remove(id);
        flushLater();
    };
    nav->loadData(next.url, done, next.fields, "POST", done);
}

}  // namespace practice
