#pragma once
#include <functional>
#include <string>

namespace tq {

// Opens an address in the system browser. Window names ("_blank", "_top", "_self") are the
// page's wish; the desktop browser decides where the page shows. Only http and https addresses
// are opened; the browser is started with xdg-open and an argument vector, never a shell.
// False when the address was refused or the opener could not be started.
bool openInBrowser(const std::string& url, const std::string& windowName = "_blank");

// Tests replace the opener to record calls; an empty opener restores xdg-open. Returns the
// opener it replaces (empty for xdg-open).
using BrowserOpener = std::function<bool(const std::string& url, const std::string& windowName)>;
BrowserOpener setBrowserOpener(BrowserOpener opener);

}  // namespace tq
