/*
 * Turns a JSON text into one array of nodes in text order and answers lookups by walking it. The
 * parser calls the builder once per event; the builder appends a container's node before its
 * contents and fills in its span when the container closes. Iteration can then step over a whole
 * subtree by adding the span. Keys and strings share one character buffer and nodes hold offsets
 * into it, so a Value is valid only while its document stays in place.
 */
#include "platform/art/FlatJson.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace tq {

// Takes nlohmann's parse event by event, so that its reading of the text (what is JSON, what
// each number is, every message for text that is not) stays exactly that of json::parse.
class FlatJson::Builder {
public:
    using json = nlohmann::json;

    explicit Builder(FlatJson& doc) : doc_(doc) {}

    bool null() { return add(Type::Null); }
    bool boolean(bool v) {
        add(Type::Boolean);
        doc_.nodes_.back().boolean = v;
        return true;
    }
    bool number_integer(json::number_integer_t v) {
        add(Type::Integer);
        doc_.nodes_.back().integer = v;
        return true;
    }
    bool number_unsigned(json::number_unsigned_t v) {
        add(Type::Unsigned);
        doc_.nodes_.back().unsignedInteger = v;
        return true;
    }
    bool number_float(json::number_float_t v, const std::string&) {
        add(Type::Float);
        doc_.nodes_.back().real = v;
        return true;
    }
    bool string(std::string& v) {
        add(Type::String);
        doc_.nodes_.back().string = keep(v);
        return true;
    }
    bool binary(json::binary_t&) { return true; }  // never in JSON text
    bool start_object(std::size_t) { return open(Type::Object); }
    bool key(std::string& k) {
        key_ = keep(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Type::Array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        throw SyntaxError(e.what());
    }

private:
    bool add(Type type) {
        auto& nodes = doc_.nodes_;
        Node& n = nodes.emplace_back();
        n.type = type;
        if (!open_.empty()) {
            Node& holder = nodes[open_.back()];
            ++holder.size;
            // A key is reported just before its value, so one slot is enough: a nested object's
            // node takes its own key here, before the keys inside it overwrite the slot.
            if (holder.type == Type::Object) n.key = key_;
        }
        return true;
    }
    bool open(Type type) {
        add(type);
        open_.push_back(static_cast<std::uint32_t>(doc_.nodes_.size() - 1));
        return true;
    }
    // For [1,[2]] the nodes are outer 0, number 1, inner 2, number 3: the inner array closes with
    // span 4 - 2 = 2, the outer with 4 - 0 = 4.
    bool close() {
        Node& container = doc_.nodes_[open_.back()];
        container.span = static_cast<std::uint32_t>(doc_.nodes_.size() - open_.back());
        open_.pop_back();
        return true;
    }
    Chars keep(const std::string& s) {
        Chars c{static_cast<std::uint32_t>(doc_.chars_.size()), static_cast<std::uint32_t>(s.size())};
        doc_.chars_ += s;
        return c;
    }

    FlatJson& doc_;
    std::vector<std::uint32_t> open_;
    Chars key_{};
};

FlatJson FlatJson::parse(std::string_view text) {
    // Nodes, keys and strings are each fewer than the bytes of the text, so offsets fit.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) throw SyntaxError("the text is too long");
    FlatJson doc;
    Builder builder(doc);
    // The result needs no check: a syntax error leaves through the exception in parse_error, and
    // the other callbacks return true.
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    return doc;
}

double FlatJson::Value::number() const {
    const Node& n = node();
    switch (n.type) {
        case Type::Integer: return static_cast<double>(n.integer);
        case Type::Unsigned: return static_cast<double>(n.unsignedInteger);
        case Type::Float: return n.real;
        default: return 0;
    }
}

std::int64_t FlatJson::Value::integer() const {
    const Node& n = node();
    switch (n.type) {
        case Type::Integer: return n.integer;
        case Type::Unsigned: return static_cast<std::int64_t>(n.unsignedInteger);
        // The fraction is cut off towards zero, so 2.9 gives 2 and -2.9 gives -2.
        case Type::Float: return static_cast<std::int64_t>(n.real);
        default: return 0;
    }
}

FlatJson::Value FlatJson::Value::find(std::string_view key) const {
    if (!isObject()) return {};
    Value found;
    // There is no early exit, because a later member with the same key must win. Each lookup
    // therefore costs a pass over the object's direct members.
    for (Value member : *this) {
        if (member.key() == key) found = member;
    }
    return found;
}

std::vector<FlatJson::Value> FlatJson::Value::byKey() const {
    std::vector<Value> members;
    if (!isObject()) return members;
    members.reserve(size());
    for (Value member : *this) members.push_back(member);
    std::stable_sort(members.begin(), members.end(), [](Value a, Value b) { return a.key() < b.key(); });
    // Of equal keys the last, which stable sorting left last.
    auto out = members.begin();
    // Keys a, b, b: a is kept, the first b is skipped because its neighbour is equal, and the
    // second b moves into slot 1.
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (std::next(it) != members.end() && std::next(it)->key() == it->key()) continue;
        *out++ = *it;
    }
    members.erase(out, members.end());
    return members;
}

}  // namespace tq
