/*
 * Sends HTTP requests through a single libcurl multi handle that the clock polls.
 * WebRequest::start() hands the request to WebClient, whose running_ map shares ownership of it
 * while it is in flight. poll() moves the transfers on and passes ended ones to finish(), which
 * takes the request out of the map and then calls its handlers; cancel() takes it out without
 * calling any. hold() keeps virtual time waiting on the network by polling in a loop. libcurl
 * holds raw pointers into the request's State and body, so both must outlive the transfer.
 */
#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <map>
#include <vector>

#include "platform/app/Console.h"
#include "platform/time/Clock.h"
#include "platform/module/ModuleCode.h"

namespace tq {
namespace {

using Steady = std::chrono::steady_clock;

// While a request is in flight the virtual clock waits for the network, but never longer than
// this per request: then time passes as if the reply were late.
Steady::duration g_holdLimit = std::chrono::minutes(1);

// Scheme, host and port of an absolute address; empty when it cannot be read.
std::string originOf(const std::string& url) {
    // libcurl fills in the scheme's default port, so http without a port and http with port 80
    // give the same origin, while https ends in 443 and differs.
    CURLU* u = curl_url();
    if (!u) return {};
    std::string origin;
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        std::string h = host;
        // Host names ignore case, but the comparison of origins is a plain string one. The
        // unsigned char parameter keeps bytes above 127 from reaching tolower as negative values.
        std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        origin = std::string(scheme) + "://" + h + ":" + port;
    }
    // A part that was not reached is still null, which curl_free ignores, so one exit serves
    // success and failure alike.
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(u);
    return origin;
}

// libcurl applies this to a GET; followWithinOrigin() counts a POST's redirects against it.
constexpr long kMaxRedirects = 10;

// Runs a callback inside the request's module scope; nothing thrown reaches the platform.
template <class Fn, class... Args>
void callGuarded(const Fn& fn, ModuleId module, Args&&... args) {
    // Handlers are optional, and calling an empty std::function would throw.
    if (!fn) return;
    ModuleScope scope(module);
    try {
        fn(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        trace(std::string("WebRequest: a callback failed: ") + e.what());
    } catch (...) {
        trace("WebRequest: a callback failed");
    }
}

}  // namespace

struct WebRequest::State {
    // Weak, so that a request does not keep itself alive; start() locks it to get the shared
    // pointer that running_ stores.
    std::weak_ptr<WebRequest> self;
    std::function<void(const std::string&)> complete;
    std::function<void(int)> status;
    std::function<void(const std::string&)> error;
    std::weak_ptr<const void> owner;
    // An empty weak_ptr also counts as expired, so this flag tells "no owner was set" from "the
    // owner is gone".
    bool hasOwner = false;
    // Set even when the request is already Done, which is how finish() learns that the status
    // handler called cancel().
    bool cancelled = false;

    // Moves forward only. Cancelling an Idle request goes straight to Done, and start() acts on
    // Idle alone.
    enum class Phase { Idle, Running, Done } phase = Phase::Idle;
    // Owned here and freed by the request's destructor, not when the transfer ends.
    CURL* easy = nullptr;
    std::string reply;
    std::size_t maxReply = 0;
    bool tooLarge = false;
    std::string at;  // the address asked last (a followed redirect moves it)
    long redirects = 0;
    int httpStatus = 0;
    Steady::time_point started;
    // libcurl writes its failure text here; when it stays empty, finish() falls back on the
    // general text for the result code.
    char errorText[CURL_ERROR_SIZE] = {};

    bool ownerGone() const { return hasOwner && owner.expired(); }

    static size_t append(char* data, size_t size, size_t count, void* state) {
        auto& s = *static_cast<State*>(state);
        const size_t n = size * count;
        // reply never grows past maxReply, so the subtraction cannot wrap, as a sum of sizes
        // could. With a limit of 10 and 8 bytes held, a chunk of 2 fits and a chunk of 3 ends the
        // transfer.
        if (n > s.maxReply - s.reply.size()) {
            s.tooLarge = true;
            return 0;  // stops the transfer
        }
        s.reply.append(data, n);
        return n;
    }
};

// The one libcurl multi handle of the process, polled from the clock.
class WebClient {
public:
    static WebClient& get() {
        // Never destroyed: pollers of a clock that outlives it may still call in at exit.
        static WebClient* client = new WebClient;
        return *client;
    }

    void start(const std::shared_ptr<WebRequest>& request);
    void cancel(WebRequest& request);
    int inFlight() const { return static_cast<int>(running_.size()); }

private:
    WebClient();
    void ensureInstalled();
    void poll();
    void hold();
    void finish(CURL* easy, CURLcode result);
    // A POST's redirect: followed within its origin (true), else refused.
    bool followWithinOrigin(WebRequest& request, CURL* easy, std::string* why);

    CURLM* multi_ = nullptr;
    // Keyed by easy handle because that is how libcurl names an ended transfer.
    std::map<CURL*, std::shared_ptr<WebRequest>> running_;
    // Alive while the clock in use keeps our poller and hold; a new clock drops them.
    std::weak_ptr<int> installed_;
    // Makes a hold() reached from a handler that an outer hold() is running return at once.
    bool holding_ = false;
};

// The stopper captures this, which stays valid because the client is never destroyed. Requests are
// gathered first, since cancel() erases from running_ and would upset the loop over it.
WebClient::WebClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    ModuleScope::addStopper([this](ModuleId id) {
        std::vector<std::shared_ptr<WebRequest>> doomed;
        for (auto& [easy, request] : running_) {
            if (request->module() == id) doomed.push_back(request);
        }
        for (auto& request : doomed) cancel(*request);
    });
}

void WebClient::ensureInstalled() {
    if (!installed_.expired()) return;
    // After this function returns, the two lambdas hold the only strong references. When the clock
    // drops them the token expires, and the next start() installs a new pair in the clock then in
    // use.
    auto token = std::make_shared<int>(0);
    installed_ = token;
    Clock& clock = Clock::get();
    clock.addPoller([token] { WebClient::get().poll(); });
    clock.setHold([token] { WebClient::get().hold(); });
}

void WebClient::start(const std::shared_ptr<WebRequest>& request) {
    ensureInstalled();
    auto& s = *request->state_;
    CURL* easy = curl_easy_init();
    if (!easy) {
        s.phase = WebRequest::State::Phase::Done;
        trace("WebRequest: no handle for " + request->url());
        return;
    }
    s.easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A body is never carried to another origin, so a POST's redirects are judged one by one.
    const bool post = request->method() == WebRequest::Method::POST;
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, post ? 0L : 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request->limits_.connectMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request->limits_.totalMs);
    // Lets libcurl refuse a reply by its announced length; append() counts the bytes that arrive,
    // which covers a reply that announces none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->limits_.maxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "tallyquest");
    s.maxReply = request->limits_.maxReplyBytes;
    s.at = request->url();
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::State::append);
    // State sits behind a unique_ptr, so its address holds for the life of the request.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &s);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, s.errorText);
    if (post) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request->body_.size()));
        // libcurl keeps this pointer instead of copying the body, so body_ must not change during
        // the transfer or a 307 or 308 that repeats it. Setting it also makes the request a POST,
        // even with an empty body.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->body_.c_str());
    }
    s.phase = WebRequest::State::Phase::Running;
    s.started = Steady::now();
    // From here the caller may drop its handle. The entry must exist before the transfer can end,
    // because finish() ignores handles it does not find.
    running_[easy] = request;
    // Only queues the transfer; data moves in a later poll(), so no handler runs inside start().
    curl_multi_add_handle(multi_, easy);
}

void WebClient::cancel(WebRequest& request) {
    auto& s = *request.state_;
    s.cancelled = true;
    bool wasRunning = s.phase == WebRequest::State::Phase::Running;
    s.phase = WebRequest::State::Phase::Done;
    // An Idle or Done request is not in the multi handle, so setting the flag and the phase was
    // enough.
    if (!wasRunning) return;
    auto found = running_.find(s.easy);
    if (found == running_.end()) return;
    // The map may hold the last reference: keep the request alive until we are done with it.
    auto keep = found->second;
    running_.erase(found);
    curl_multi_remove_handle(multi_, s.easy);
}

void WebClient::poll() {
    if (running_.empty()) return;
    // Gathered first because cancel() erases from running_. Doing this before the transfers move
    // spares work for requests nobody waits for.
    std::vector<std::shared_ptr<WebRequest>> orphans;
    for (auto& [easy, request] : running_) {
        if (request->state_->ownerGone() || ModuleScope::isStopped(request->module())) orphans.push_back(request);
    }
    for (auto& request : orphans) cancel(*request);

    int active = 0;
    // Of our code only append() runs in here. Handlers run from the loop below, where adding and
    // removing handles is allowed.
    curl_multi_perform(multi_, &active);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
        // Both values are passed by copy, since msg is no longer valid once finish() removes the
        // handle.
        if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
    }
}

// True means the request is in flight again. False with a reason in why becomes an error alone;
// false without one lets finish() treat the 3xx as an ordinary reply, giving its status and then
// "HTTP 302" or the like.
bool WebClient::followWithinOrigin(WebRequest& request, CURL* easy, std::string* why) {
    auto& s = *request.state_;
    char* location = nullptr;
    curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
    if (!location) return false;  // a 3xx without a place to go: an error reply like any other
    // Copied because the text belongs to the easy handle, which is given a new address below.
    const std::string target = location;
    const std::string origin = originOf(s.at);
    // Without the empty check, two addresses that cannot be read would count as the same origin.
    if (origin.empty() || originOf(target) != origin) {
        *why = "a redirect to another origin is refused: " + target;
        return false;
    }
    // The tenth redirect is followed and the eleventh refused.
    if (++s.redirects > kMaxRedirects) {
        *why = "too many redirects";
        return false;
    }
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    // A finished handle has to leave the multi handle and be added again to run another transfer.
    curl_multi_remove_handle(multi_, easy);
    // 307 and 308 repeat the POST; the others turn it into a GET, as browsers do.
    if (code != 307 && code != 308) curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_URL, target.c_str());
    s.at = target;
    // The redirect's own body was collected too; left in place it would precede the final reply
    // and count towards its limit.
    s.reply.clear();
    s.errorText[0] = 0;
    curl_multi_add_handle(multi_, easy);
    return true;
}

void WebClient::finish(CURL* easy, CURLcode result) {
    auto found = running_.find(easy);
    if (found == running_.end()) return;
    // Keeps the request, and with it s, alive after the map lets go and while handlers run.
    std::shared_ptr<WebRequest> request = found->second;
    auto& s = *request->state_;

    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    std::string refused;
    // A redirect is not followed for a request whose owner or module is gone; it falls through and
    // ends silently below.
    if (result == CURLE_OK && code >= 300 && code < 400 && request->method() == WebRequest::Method::POST &&
        !s.ownerGone() && !ModuleScope::isStopped(request->module())) {
        if (followWithinOrigin(*request, easy, &refused)) return;
    }

    // Done before any handler runs, so a handler sees inFlight() false and a cancel() from it
    // merely sets the flag.
    running_.erase(found);
    curl_multi_remove_handle(multi_, easy);
    s.phase = WebRequest::State::Phase::Done;
    if (s.ownerGone() || ModuleScope::isStopped(request->module())) return;

    // As with a transport failure, the status handler is not called and status() stays 0.
    if (!refused.empty()) {
        callGuarded(s.error, request->module(), refused);
        return;
    }
    if (result != CURLE_OK) {
        // The size limit can be hit in append() or by the announced length; both give the same
        // message.
        std::string why = s.tooLarge || result == CURLE_FILESIZE_EXCEEDED
                              ? "the reply is larger than " + std::to_string(s.maxReply) + " bytes"
                              : s.errorText[0] ? s.errorText : curl_easy_strerror(result);
        callGuarded(s.error, request->module(), why);
        return;
    }
    s.httpStatus = static_cast<int>(code);
    callGuarded(s.status, request->module(), s.httpStatus);
    // The status handler may have cancelled the request or let its owner go.
    if (s.cancelled || s.ownerGone() || ModuleScope::isStopped(request->module())) return;
    // A 204 completes with whatever text came, usually none; a 404 gives status 404 and then the
    // error "HTTP 404".
    if (s.httpStatus >= 200 && s.httpStatus < 300) {
        callGuarded(s.complete, request->module(), s.reply);
    } else {
        callGuarded(s.error, request->module(), "HTTP " + std::to_string(s.httpStatus));
    }
}

void WebClient::hold() {
    if (holding_) return;
    holding_ = true;
    for (;;) {
        poll();
        auto now = Steady::now();
        auto wait = Steady::duration::zero();
        // The request with the most time left decides. With a limit of 60 s, requests started 10 s
        // and 70 s ago leave 50 s and -10 s, so the wait is 50 s; once none has time left the
        // clock may go on.
        for (auto& [easy, request] : running_) {
            auto left = g_holdLimit - (now - request->state_->started);
            wait = std::max(wait, left);
        }
        if (wait <= Steady::duration::zero()) break;
        int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count());
        // Returns early on network activity. At least 1 ms avoids spinning on a fraction of a
        // millisecond, and at most 50 ms lets poll() notice lost owners and stopped modules soon.
        curl_multi_poll(multi_, nullptr, 0, std::clamp(ms, 1, 50), nullptr);
    }
    holding_ = false;
}

WebRequest::WebRequest(std::string url, Method method, FormFields fields)
    : url_(std::move(url)), method_(method), module_(ModuleScope::current()), state_(std::make_unique<State>()) {
    std::string encoded = formEncode(fields);
    if (method_ == Method::POST) {
        body_ = std::move(encoded);
    } else if (!encoded.empty()) {
        // The query goes before any fragment.
        size_t hash = url_.find('#');
        // Adding a=2 to "p?x=1#top" cuts off "#top", joins with "&" and gives "p?x=1&a=2#top". An
        // address already ending in "?" or "&" gets no further separator.
        std::string fragment = hash == std::string::npos ? "" : url_.substr(hash);
        if (hash != std::string::npos) url_.erase(hash);
        url_ += (url_.find('?') == std::string::npos ? "?" : (url_.back() == '?' || url_.back() == '&' ? "" : "&"));
        url_ += encoded + fragment;
    }
}

std::shared_ptr<WebRequest> WebRequest::create(std::string url, Method method, FormFields fields) {
    // Copied, not moved: what a module built is freed by the module's own code, so that its
    // code can be closed (docs/modules.md).
    std::shared_ptr<WebRequest> request(new WebRequest(url, method, fields));
    // Can't be done in the constructor, where no shared pointer to the request exists yet.
    request->state_->self = request;
    return request;
}

WebRequest::~WebRequest() {
    // While a transfer is in the multi handle running_ holds a reference, so the handle has been
    // removed by now. It is freed here, before state_, because it points into the State.
    if (state_->easy) curl_easy_cleanup(state_->easy);
}

void WebRequest::onComplete(std::function<void(const std::string&)> fn) { state_->complete = ModuleCode::keep(std::move(fn)); }
void WebRequest::onStatus(std::function<void(int)> fn) { state_->status = ModuleCode::keep(std::move(fn)); }
void WebRequest::onError(std::function<void(const std::string&)> fn) { state_->error = ModuleCode::keep(std::move(fn)); }

void WebRequest::setLimits(Limits limits) { limits_ = limits; }

void WebRequest::setOwner(std::weak_ptr<const void> owner) {
    state_->owner = std::move(owner);
    // Set even if the owner has already expired; the first poll() then cancels the request.
    state_->hasOwner = true;
}

void WebRequest::start() {
    // Also covers a start after cancel(), which leaves the phase at Done.
    if (state_->phase != State::Phase::Idle) return;
    auto self = state_->self.lock();
    if (!self) return;
    WebClient::get().start(self);
}

void WebRequest::cancel() { WebClient::get().cancel(*this); }

bool WebRequest::inFlight() const { return state_->phase == State::Phase::Running; }
int WebRequest::status() const { return state_->httpStatus; }
int WebRequest::inFlightCount() { return WebClient::get().inFlight(); }

double WebRequest::setHoldLimit(double ms) {
    using Ms = std::chrono::duration<double, std::milli>;
    const double previous = std::chrono::duration_cast<Ms>(g_holdLimit).count();
    // Applies to requests already in flight as well. Zero or less makes hold() poll once and let
    // time pass.
    g_holdLimit = std::chrono::duration_cast<Steady::duration>(Ms(std::max(0.0, ms)));
    return previous;
}

}  // namespace tq
