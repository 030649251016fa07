#include "tools/service-standin/StandIn.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The count is not kept in the pupil records, so changing it makes the hashes already in
// pupils.json stop matching.
constexpr int kIterations = 20000;

// Two lowercase digits a byte, high half first: 0x4A gives "4a". check() compares hashes as this
// text, so one stored in capitals does not match.
std::string hex(const unsigned char* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) s += {digits[p[i] >> 4], digits[p[i] & 15]};
    return s;
}

// The inverse of hex(): "4a" becomes the byte 0x4A. The bound i + 1 drops an odd last digit, and
// std::stoi throws on a pair it cannot read as a number.
std::string unhex(const std::string& s) {
    std::string out;
    for (size_t i = 0; i + 1 < s.size(); i += 2) out += static_cast<char>(std::stoi(s.substr(i, 2), nullptr, 16));
    return out;
}

// Gives 32 bytes as 64 hex digits. The salt goes in as raw bytes, not as its hex text;
// hashPassword() and check() must agree on that or no login succeeds.
std::string pbkdf2(const std::string& password, const std::string& salt) {
    unsigned char out[32];
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), kIterations,
                      EVP_sha256(), sizeof out, out);
    return hex(out, sizeof out);
}

// Each character is looked at once, so the ampersand an entity brings in is not escaped again. The
// bytes of multi-byte UTF-8 characters match no case and pass through.
std::string htmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// The demo pupils the README names.
json demoPupils() {
    // hashPassword() returns JSON text with the salt and hash, parsed here so that the other
    // fields can be added. With no salt passed, each call draws a new one, so two newly made files
    // differ.
    auto pupil = [](const char* id, const char* password, const char* name, const char* no) {
        json p = json::parse(StandIn::hashPassword(password));
        p["id"] = id;
        p["name"] = name;
        p["no"] = no;
        return p;
    };
    return json::array({pupil("demo", "abacus1", "김하늘", "1001"), pupil("demo2", "abacus2", "이바다", "1002")});
}

}  // namespace

struct StandIn::Impl {
    Options options;
    httplib::Server server;
    std::mutex mutex;  // the server answers on several threads; the files are shared
    json pupils;

    fs::path pupilsFile() const { return options.dataDir / "pupils.json"; }
    fs::path scoresFile() const { return options.dataDir / "scores.jsonl"; }

    // Runs once, from the constructor, before a request can arrive, so it takes no lock. An
    // existing file is left as it is.
    void loadPupils() {
        fs::create_directories(options.dataDir);
        if (!fs::exists(pupilsFile())) {
            // Made whole, then renamed into place: a kill while the passwords are hashed leaves
            // no empty file that would refuse every login.
            const std::string text = demoPupils().dump(2) + "\n";
            const fs::path temporary = options.dataDir / "pupils.json.part";
            {
                std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
                out << text;
                out.flush();
                if (!out) std::cerr << "service-standin: cannot write " << temporary << "\n";
            }
            std::error_code ec;
            fs::rename(temporary, pupilsFile(), ec);
            if (ec) std::cerr << "service-standin: cannot write " << pupilsFile() << ": " << ec.message() << "\n";
        }
        std::ifstream in(pupilsFile());
        // With false as its last argument parse() gives a discarded value instead of throwing, so
        // an unreadable or broken file ends in the test below: an empty list, with which the
        // server runs but accepts no login.
        pupils = json::parse(in, nullptr, false);
        if (!pupils.is_array()) {
            std::cerr << "service-standin: " << pupilsFile() << " is not a JSON array of pupils\n";
            pupils = json::array();
        }
    }

    // Returns a pointer into pupils, valid while that array is unchanged, or null. The first
    // record with the id decides; a later one with the same id is not tried.
    const json* check(const std::string& id, const std::string& password) const {
        for (const auto& p : pupils) {
            if (p.value("id", "") != id) continue;
            const std::string want = p.value("hash", "");
            const std::string got = pbkdf2(password, unhex(p.value("salt", "")));
            // CRYPTO_memcmp reads want.size() bytes from both sides, so the lengths must be equal
            // first. Its time does not depend on where the first difference lies.
            if (want.size() == got.size() && CRYPTO_memcmp(want.data(), got.data(), want.size()) == 0) return &p;
            return nullptr;
        }
        return nullptr;
    }

    void delay() const {
        if (options.replyDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options.replyDelayMs));
    }

    void login(const httplib::Request& req, httplib::Response& res) {
        // Waits before taking the lock, so a long delay does not hold up requests on other
        // threads.
        delay();
        json reply;
        std::lock_guard lock(mutex);
        if (req.get_param_value("mode") != "login") {
            reply = {{"success", false}, {"message", escape("알 수 없는 요청입니다.")}};
        } else if (const json* p = check(req.get_param_value("id"), req.get_param_value("password"))) {
            // The name goes through escape(), which leaves it plain ASCII; id and no are copied as
            // they stand. A pupil record therefore needs name and no besides the fields check()
            // reads.
            reply = {{"success", true},
                     {"result", {{"row", {{"id", (*p)["id"]}, {"name", escape((*p)["name"].get<std::string>())},
                                          {"no", (*p)["no"]}}}}}};
        } else {
            reply = {{"success", false}, {"message", escape("아이디 또는 비밀번호가 올바르지 않습니다.")}};
        }
        res.set_content(reply.dump(), "application/json; charset=utf-8");
    }

    void score(const httplib::Request& req, httplib::Response& res) {
        delay();
        json record = json::object();
        // The fields are kept as text under their own names; where one is sent twice, the later
        // value replaces the earlier. The time is set after them, so a submitted received_at is
        // overwritten.
        for (const auto& [key, value] : req.params) record[key] = value;
        record["received_at"] = std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::system_clock::now().time_since_epoch()).count();
        // An indent of -1 puts no line break into the record, and breaks inside values are
        // escaped, so one record is one line, as mypage() needs. The temporary stream closes at
        // the end of its statement, still under the lock.
        std::lock_guard lock(mutex);
        // Bytes that are not UTF-8 become U+FFFD rather than losing the whole submission.
        std::ofstream(scoresFile(), std::ios::app) << record.dump(-1, ' ', false, json::error_handler_t::replace)
                                                   << "\n";
        res.set_content("OK", "text/plain; charset=utf-8");
    }

    void mypage(const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.get_param_value("id");
        const std::string div = req.get_param_value("ps_div");
        std::ostringstream rows;
        int count = 0;
        {
            // The lock covers only the reading; the page is put together after its release, from
            // rows and count.
            std::lock_guard lock(mutex);
            std::ifstream in(scoresFile());
            for (std::string line; std::getline(in, line);) {
                json r = json::parse(line, nullptr, false);
                if (!r.is_object() || r.value("member_id", "") != id) continue;
                // With ps_div=all the pupil's records are shown whatever their ps_div. A request
                // without ps_div finds only records where it is missing or empty.
                if (div != "all" && r.value("ps_div", "") != div) continue;
                ++count;
                rows << "<tr>";
                // The keys stand in the order of the column headings below. A field the record
                // lacks gives an empty cell.
                for (const char* key : {"ps_div", "ps_laver", "ps_type", "ps_all", "ps_score", "ps_minute", "ps_second"})
                    rows << "<td>" << htmlEscape(r.value(key, "")) << "</td>";
                rows << "</tr>\n";
            }
        }
        std::ostringstream page;
        page << "<!doctype html><html><head><meta charset=\"utf-8\"><title>성적</title></head><body>\n"
             << "<h1>" << htmlEscape(id) << " 학생의 성적</h1>\n";
        if (count == 0) {
            page << "<p>저장된 성적이 없습니다.</p>\n";
        } else {
            page << "<table border=\"1\"><tr><th>구분</th><th>단계</th><th>과정</th><th>문제 수</th>"
                    "<th>점수</th><th>분</th><th>초</th></tr>\n"
                 << rows.str() << "</table>\n";
        }
        page << "</body></html>\n";
        res.set_content(page.str(), "text/html; charset=utf-8");
    }
};

StandIn::StandIn(Options options) : impl_(std::make_unique<Impl>()) {
    // The options come first because loadPupils() takes the directory from them. The routes hold a
    // plain pointer to the Impl, whose heap address stays the same until the destructor frees it.
    impl_->options = std::move(options);
    impl_->loadPupils();
    auto* self = impl_.get();
    // One request per connection, so stop() never waits for an idle keep-alive connection.
    impl_->server.set_keep_alive_max_count(1);
    impl_->server.Post("/kapp/api.php", [self](const auto& req, auto& res) { self->login(req, res); });
    impl_->server.Post("/score_action.htm", [self](const auto& req, auto& res) { self->score(req, res); });
    impl_->server.Get("/mypage.htm", [self](const auto& req, auto& res) { self->mypage(req, res); });
}

// Defined here, where Impl is complete, as unique_ptr needs in order to delete it. No thread is
// joined: one that is inside run() has to leave it before the object goes.
StandIn::~StandIn() { stop(); }

int StandIn::bind(int port) {
    // For example, 70000 would come out as port 4464.
    if (port < 0 || port > 65535) return -1;  // the socket layer would take it modulo 65536
    if (port == 0) return impl_->server.bind_to_any_port("127.0.0.1");
    return impl_->server.bind_to_port("127.0.0.1", port) ? port : -1;
}

void StandIn::run() { impl_->server.listen_after_bind(); }

// Polls once a millisecond with no time limit, so it does not return if run() is not called.
void StandIn::waitUntilRunning() const {
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void StandIn::stop() { impl_->server.stop(); }

std::string StandIn::escape(const std::string& utf8) {
    static const std::string plain = "@*_+-./";
    std::string out;
    // Writes one UTF-16 unit: a space as %20, é as %E9, 김 as %uAE40. The test cp < 128 comes first
    // so that isalnum() and the narrowing to char see only ASCII.
    auto put = [&](unsigned cp) {
        char buf[16];
        if ((cp < 128 && (std::isalnum(static_cast<int>(cp)) || plain.find(static_cast<char>(cp)) != std::string::npos))) {
            out += static_cast<char>(cp);
        } else if (cp < 0x100) {
            std::snprintf(buf, sizeof buf, "%%%02X", cp);
            out += buf;
        } else {
            std::snprintf(buf, sizeof buf, "%%u%04X", cp);
            out += buf;
        }
    };
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned cp = c;
        // The first byte tells how many follow, and the mask keeps its payload bits. 김 is EA B9
        // 80: extra is 2, EA & 0F gives A, then 2B9, then AE40. The loop also stops at the end of
        // the text, so a character cut short reads nothing past it.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += 1 + extra;
        if (cp >= 0x10000) {
            // Beyond FFFF a character takes two units, a surrogate pair: 1F600 leaves F600, which
            // gives D83D and DE00.
            cp -= 0x10000;
            put(0xD800 + (cp >> 10));
            put(0xDC00 + (cp & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

std::string StandIn::hashPassword(const std::string& password, const std::string& saltHex) {
    std::string salt;
    // A given salt makes the record repeatable. The salt is written back from the bytes actually
    // hashed, so check() gets the same ones from the record.
    if (saltHex.empty()) {
        unsigned char raw[16];
        RAND_bytes(raw, sizeof raw);
        salt.assign(reinterpret_cast<char*>(raw), sizeof raw);
    } else {
        salt = unhex(saltHex);
    }
    const unsigned char* s = reinterpret_cast<const unsigned char*>(salt.data());
    return json{{"salt", hex(s, salt.size())}, {"hash", pbkdf2(password, salt)}}.dump();
}
