/*
 * Sends web requests, builds and opens links, and forwards script calls. loadData stores the
 * callbacks in Com and Err and starts a request whose handlers look them up again on completion,
 * through a weak handle to self_ that expires with the instance. Link gets its address from
 * linkAddress, and the script calls keep no state.
 */
#include "src/global/Navigate.h"

#include <nlohmann/json.hpp>

#include "platform/net/Browser.h"
#include "platform/net/ExternalInterface.h"
#include "platform/net/WebRequest.h"
#include "shell/CDebug.h"

namespace {

std::string fieldsText(const std::optional<Navigate::Fields>& fields) {
    if (!fields) return "null";
    std::string s = "{";
    // Only the brace is there before the first pair, so size 1 means no comma yet.
    for (const auto& [k, v] : *fields) s += (s.size() > 1 ? ", " : "") + k + ": " + v;
    return s + "}";
}

}  // namespace

Navigate::Navigate() : self_(std::make_shared<Navigate*>(this)) {}
Navigate::~Navigate() = default;

void Navigate::loadData(const std::string& address, Callback com, std::optional<Fields> fields,
                        const std::string& method, Callback err) {
    const auto app = address.find("app:");
    CDebug::out("Navigate.loadData.0   url: " + address + "  +  com: " + (com ? "function" : "null") +
                "  farame: " + fieldsText(fields) +
                "  Is in app?: " + std::to_string(app == std::string::npos ? -1 : static_cast<long long>(app)));
    // A request still running from an earlier call will report to these new callbacks too.
    Com = std::move(com);
    Err = std::move(err);

    auto verb = tq::WebRequest::Method::GET;
    // Fields that are present but empty still count as fields, so with any method but GET they are
    // posted.
    if (fields && method != "GET") verb = tq::WebRequest::Method::POST;
    auto request = tq::WebRequest::create(address, verb, fields.value_or(Fields{}));
    std::weak_ptr<Navigate*> weak = self_;
    request->onComplete([weak](const std::string& text) {
        if (auto s = weak.lock(); s && (*s)->Com) (*s)->Com("Complete," + text);
    });
    request->onError([weak](const std::string& what) {
        if (auto s = weak.lock(); s && (*s)->Err) (*s)->Err("Error," + what);
    });
    request->setOwner(self_);
    request->start();
}

std::string Navigate::linkAddress(const std::string& address, const std::optional<Fields>& fields, bool asJson) {
    if (!fields) return address;
    Fields sent = *fields;
    if (asJson) {
        nlohmann::json all = nlohmann::json::object();
        for (const auto& [k, v] : *fields) all[k] = v;
        sent = {{"json", all.dump()}};
    }
    // Empty fields add nothing, but as JSON they do: the one field json then holds {}.
    if (sent.empty()) return address;
    // p?x=2 with field a=1 gives p?x=2&a=1; without a query, p becomes p?a=1.
    return address + (address.find('?') == std::string::npos ? "?" : "&") + tq::formEncode(sent);
}

void Navigate::Link(const std::string& address, const std::string& window, std::optional<Fields> fields,
                    const std::string& method, bool asJson) {
    (void)method;  // the browser is handed an address: the fields travel in its query either way
    tq::openInBrowser(linkAddress(address, fields, asJson), window);
}

void Navigate::JsLinks(const std::string& function, const std::vector<std::string>& args) {
    if (args.size() > 4) return;
    (void)tq::ExternalInterface::call(function, args);
}

// The whole list travels as one JSON text: a and b become the single argument ["a","b"].
void Navigate::JsonLinks(const std::string& function, const std::vector<std::string>& args) {
    (void)tq::ExternalInterface::call(function, {nlohmann::json(args).dump()});
}
