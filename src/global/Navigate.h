#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/UrlCoding.h"

// Web requests reported as one text ("Complete," + reply, or "Error," + what failed), links
// opened in the browser, and calls into a hosting page (there is none in the application, so
// those do nothing).
class Navigate {
public:
    using Callback = std::function<void(const std::string&)>;
    using Fields = tq::FormFields;

    Navigate();
    ~Navigate();
    Navigate(const Navigate&) = delete;
    Navigate& operator=(const Navigate&) = delete;

    // The callbacks of the latest loadData; every request of this instance reports to them.
    Callback Com;
    Callback Err;

    // With fields: GET when the method is exactly "GET", else POST. Without fields: a plain GET.
    // A reply that is not 2xx reports "Error,HTTP <status>".
    void loadData(const std::string& address, Callback com, std::optional<Fields> fields = std::nullopt,
                  const std::string& method = "GET", Callback err = nullptr);
    // Opens the address in the browser; the fields (or one field `json` holding them all) go
    // into its query, since a browser is handed an address.
    void Link(const std::string& address, const std::string& window = "_self",
              std::optional<Fields> fields = std::nullopt, const std::string& method = "POST", bool asJson = false);
    // Up to four arguments; more call nothing.
    static void JsLinks(const std::string& function, const std::vector<std::string>& args = {});
    static void JsonLinks(const std::string& function, const std::vector<std::string>& args = {});

    // The address Link opens.
    static std::string linkAddress(const std::string& address, const std::optional<Fields>& fields, bool asJson);

private:
    // Requests reach the callbacks through this, so none runs after the instance is gone.
    std::shared_ptr<Navigate*> self_;
};
