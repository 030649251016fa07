#include "platform/module/ModuleAddress.h"

#include <array>
#include <system_error>
#include <vector>

#include "platform/io/Folders.h"
#include "platform/io/UrlCoding.h"

namespace fs = std::filesystem;

namespace tq {
namespace {

bool hasScheme(std::string_view a) {
    size_t colon = a.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!alpha(a[0])) return false;
    for (size_t i = 1; i < colon; ++i) {
        char c = a[i];
        if (!alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Escapes what an address cannot carry as it is (bytes outside ASCII, blanks, controls, a few
// delimiters); an existing "%XX" stays, so encoding twice changes nothing.
std::string encodeLoose(std::string_view s) {
    return percentEncode(s, [](unsigned char c) {
        return c > 0x20 && c < 0x7F && c != '"' && c != '<' && c != '>' && c != '\\' && c != '^' && c != '`' &&
               c != '{' && c != '|' && c != '}';
    });
}

// Splits off "?query#fragment" (kept as it is).
std::pair<std::string_view, std::string_view> splitQuery(std::string_view a) {
    size_t q = a.find_first_of("?#");
    if (q == std::string_view::npos) return {a, {}};
    return {a.substr(0, q), a.substr(q)};
}

// Removes "." and ".." segments of an absolute path ("/a/./b/../c" -> "/a/c"); nothing when a
// ".." would climb above "/".
std::optional<std::string> removeDots(std::string_view path) {
    std::vector<std::string_view> segments;
    size_t at = 1;  // path starts with "/"
    bool endsInFolder = false;
    while (at <= path.size()) {
        size_t slash = path.find('/', at);
        std::string_view seg = path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
        bool last = slash == std::string_view::npos;
        if (seg == "..") {
            if (segments.empty()) return std::nullopt;
            segments.pop_back();
            endsInFolder = last;
        } else if (seg == ".") {
            endsInFolder = last;
        } else if (!seg.empty() || last) {
            segments.push_back(seg);
            endsInFolder = false;
        }
        if (last) break;
        at = slash + 1;
    }
    std::string out;
    for (size_t i = 0; i < segments.size(); ++i) {
        out += '/';
        out += segments[i];
    }
    if (out.empty() || endsInFolder) out += '/';
    return out;
}

// "app:" and "file:" addresses: scheme, then the path from its "/" on.
struct Parts {
    std::string scheme;  // lower case
    std::string path;    // percent-encoded, begins with "/"
    std::string rest;    // "?query#fragment"
};

std::optional<Parts> parse(std::string_view address) {
    if (!hasScheme(address)) return std::nullopt;
    size_t colon = address.find(':');
    Parts p;
    p.scheme = lower(address.substr(0, colon));
    auto [body, rest] = splitQuery(address.substr(colon + 1));
    p.rest = std::string(rest);
    if (body.substr(0, 2) == "//") {  // an authority: only an empty one or "localhost"
        size_t slash = body.find('/', 2);
        std::string_view host = body.substr(2, slash == std::string_view::npos ? std::string_view::npos : slash - 2);
        if (!host.empty() && lower(host) != "localhost") return std::nullopt;
        body = slash == std::string_view::npos ? std::string_view("/") : body.substr(slash);
    }
    if (body.empty() || body[0] != '/') return std::nullopt;
    p.path = std::string(body);
    return p;
}

std::string format(const Parts& p) {
    return p.scheme == "file" ? "file://" + p.path + p.rest : p.scheme + ":" + p.path + p.rest;
}

// `inner` lies within `outer`, both made absolute with symbolic links followed as far as they
// exist, so a link inside a content folder cannot lead out of it.
bool within(const fs::path& inner, const fs::path& outer) {
    if (outer.empty()) return false;  // an unset folder holds nothing, not everything
    std::error_code ec;
    fs::path a = fs::weakly_canonical(inner, ec);
    if (ec) return false;
    fs::path b = fs::weakly_canonical(outer, ec);
    if (ec) return false;
    auto ai = a.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (bi->empty()) continue;  // trailing separator
        if (ai == a.end() || *ai != *bi) return false;
    }
    return ai != a.end();
}

void because(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

}  // namespace

std::optional<std::string> ModuleAddress::resolve(std::string_view base, std::string_view address) {
    std::string a = encodeLoose(address);
    Parts target;
    if (hasScheme(a)) {
        auto p = parse(a);
        if (!p) {
            // Other schemes, or ones we cannot read: stand as they are, and are refused on opening.
            return a;
        }
        target = *p;
    } else if (!a.empty() && a[0] == '/') {
        auto [path, rest] = splitQuery(a);
        target = Parts{"file", std::string(path), std::string(rest)};
    } else {
        auto b = parse(base);
        if (!b) b = parse(kShell);
        auto [path, rest] = splitQuery(a);
        target.scheme = b->scheme;
        target.path = b->path.substr(0, b->path.rfind('/') + 1) + std::string(path);
        target.rest = path.empty() && rest.empty() ? b->rest : std::string(rest);
    }
    auto clean = removeDots(target.path);
    if (!clean) return std::nullopt;
    target.path = *clean;
    return format(target);
}

std::optional<fs::path> ModuleAddress::file(std::string_view address, std::string* why) {
    auto p = parse(address);
    if (!p || (p->scheme != "app" && p->scheme != "file")) {
        because(why, "only app: and file: addresses are opened");
        return std::nullopt;
    }
    auto clean = removeDots(p->path);
    if (!clean) {
        because(why, "the address climbs above its root");
        return std::nullopt;
    }
    std::string decoded = urlDecode(*clean);
    if (decoded.find('\0') != std::string::npos || decoded.back() == '/') {
        because(why, "the address names no file");
        return std::nullopt;
    }
    const fs::path install = Folders::install();
    fs::path path = p->scheme == "app" ? install / fs::path(decoded).relative_path() : fs::path(decoded);
    path = path.lexically_normal();

    const std::array<fs::path, 3> allowed = {install / "resource", install / "extern_resource",
                                             Folders::storage()};
    for (const fs::path& folder : allowed) {
        if (within(path, folder)) return path;
    }
    because(why, "modules are opened only from the content folders and private storage");
    return std::nullopt;
}

std::string ModuleAddress::fileName(std::string_view address) {
    std::string_view path = splitQuery(address).first;
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace tq
