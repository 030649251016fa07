#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tq {

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// Decodes percent escapes as UTF-8 bytes (a module's address). A "%" without two hex digits
// stays as it is; "+" stays "+". An escape of a character in keepEncoded stays encoded (a URI
// decoder keeps the escapes of reserved characters such as "/").
std::string urlDecode(std::string_view text, std::string_view keepEncoded = {});

// The service's escape rule: "%XX" is the character with code XX, "%uXXXX" the character with
// that 16-bit code (a surrogate pair joins into one character), anything else is copied as it
// is. Returns UTF-8.
std::string unescape(std::string_view text);

// Percent-encodes every byte of UTF-8 text except A-Z a-z 0-9 - _ . ~ (a space is "%20").
std::string percentEncode(std::string_view text);
// Percent-encodes every byte for which keep is false.
std::string percentEncode(std::string_view text, bool (*keep)(unsigned char byte));

// "k1=v1&k2=v2", keys and values percent-encoded.
std::string formEncode(const FormFields& fields);

}  // namespace tq
