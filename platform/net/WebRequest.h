#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/io/UrlCoding.h"
#include "platform/module/ModuleScope.h"

namespace tq {

// One form-encoded HTTP request with a text reply (libcurl, polled on the main thread every
// turn of the clock). Certificates are checked for https; only http and https are spoken.
// A POST follows a redirect only within its own origin (scheme, host and port), so its body
// never goes to another host or over plain http; any other redirect is an error. Every
// request has a reply size limit and connect and total time limits; exceeding one is an error.
//
// Outcome, always from the event loop, never inside start(): a reply gives its status, then
// complete with the reply text when the status is 2xx, else error ("HTTP 404"). A transport
// failure (refused, unresolvable, broken) gives error alone. At most one of complete and error.
//
// The request records ModuleScope::current() when created and calls back inside that scope;
// when that module is stopped, its requests are cancelled. While in flight the request keeps
// itself alive, so a caller may drop its handle and still be called back.
class WebRequest {
public:
    enum class Method { GET, POST };

    struct Limits {
        std::size_t maxReplyBytes = 1 << 20;  // service replies are small
        long connectMs = 10000;
        long totalMs = 30000;
    };

    // GET sends the fields as the query (appended to any query the address has); POST as the body.
    static std::shared_ptr<WebRequest> create(std::string url, Method method = Method::GET,
                                              FormFields fields = {});
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    void onComplete(std::function<void(const std::string& text)> fn);
    void onStatus(std::function<void(int status)> fn);
    void onError(std::function<void(const std::string& description)> fn);
    // Ties the callbacks to an owner: once the owner is gone, nothing is called and the request
    // is cancelled.
    void setOwner(std::weak_ptr<const void> owner);
    // Before start(); the defaults suit the learning service.
    void setLimits(Limits limits);

    // Sends it. A second start, or a start after cancel, does nothing.
    void start();
    // Stops it; no callback comes after. Cancelling a finished request does nothing.
    void cancel();

    bool inFlight() const;
    // The HTTP status of the reply, 0 until one has arrived.
    int status() const;
    // The address requested: for GET with the fields' query.
    const std::string& url() const { return url_; }
    Method method() const { return method_; }
    ModuleId module() const { return module_; }

    // Requests in flight in the whole process.
    static int inFlightCount();

    // Virtual time only: how long, in real milliseconds from its start, a request in flight holds
    // virtual time back before time passes as if its reply were late. A minute by default, so a
    // loaded machine's reply is never taken for a late one (a request's own limits end it
    // sooner); a test of a late reply shortens it. Returns the limit it replaces.
    static double setHoldLimit(double ms);

private:
    WebRequest(std::string url, Method method, FormFields fields);
    friend class WebClient;
    std::string url_;
    Method method_;
    std::string body_;
    Limits limits_;
    ModuleId module_;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tq
