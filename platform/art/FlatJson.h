#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

// A JSON text read into one array of values in the order they appear, each container followed
// by what it holds: one allocation or so per document instead of one per value, and freed at
// once. It answers as nlohmann::json does: an object's key found twice gives its last value, and
// objects list their keys sorted and once each.
class FlatJson {
    struct Node;

public:
    enum class Type : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    // The text was not JSON; what() is nlohmann's message for it.
    class SyntaxError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // A value of the document, or none (what `find` gives for a missing key).
    class Value {
    public:
        Value() = default;
        explicit operator bool() const { return doc_ != nullptr; }

        Type type() const { return node().type; }
        bool isObject() const { return type() == Type::Object; }
        bool isArray() const { return type() == Type::Array; }
        bool isString() const { return type() == Type::String; }
        bool isBoolean() const { return type() == Type::Boolean; }
        bool isNumber() const { return type() >= Type::Integer && type() <= Type::Float; }
        bool isInteger() const { return type() == Type::Integer || type() == Type::Unsigned; }

        // As nlohmann's get<double>(), get<std::int64_t>() and get<bool>().
        double number() const;
        std::int64_t integer() const;
        bool boolean() const { return node().boolean; }
        std::string_view text() const { return doc_->chars(node().string); }
        // The key this value is held under, in an object.
        std::string_view key() const { return doc_->chars(node().key); }

        // Members of an array or an object, in the order of the text.
        std::size_t size() const { return node().size; }
        class Iterator {
        public:
            Value operator*() const { return {doc_, at_}; }
            Iterator& operator++() {
                at_ += doc_->nodes_[at_].span;
                return *this;
            }
            bool operator!=(const Iterator& o) const { return at_ != o.at_; }

        private:
            friend class Value;
            Iterator(const FlatJson* doc, std::uint32_t at) : doc_(doc), at_(at) {}
            const FlatJson* doc_;
            std::uint32_t at_;
        };
        Iterator begin() const;
        Iterator end() const;

        // The value under a key of an object (the last one, if the key is given twice); none
        // when this is no object or has no such key.
        Value find(std::string_view key) const;
        // An object's members sorted by key, each key once with its last value.
        std::vector<Value> byKey() const;

    private:
        friend class FlatJson;
        Value(const FlatJson* doc, std::uint32_t at) : doc_(doc), at_(at) {}
        const Node& node() const { return doc_->nodes_[at_]; }

        const FlatJson* doc_ = nullptr;
        std::uint32_t at_ = 0;
    };


    // Throws SyntaxError for text that is not JSON, as nlohmann::json::parse would refuse it.
    static FlatJson parse(std::string_view text);

    Value root() const { return {this, 0}; }

private:
    struct Chars {
        std::uint32_t at, len;
    };
    struct Node {
        Chars key{};
        union {
            Chars string;
            std::int64_t integer = 0;
            std::uint64_t unsignedInteger;
            double real;
            bool boolean;
        };
        // This value and everything it holds, in nodes; the next member follows.
        std::uint32_t span = 1;
        std::uint32_t size = 0;
        Type type = Type::Null;
    };
    class Builder;

    std::string_view chars(Chars c) const { return {chars_.data() + c.at, c.len}; }

    std::vector<Node> nodes_;
    // Keys and strings, one after the other.
    std::string chars_;
};

inline FlatJson::Value::Iterator FlatJson::Value::begin() const { return {doc_, at_ + 1}; }
inline FlatJson::Value::Iterator FlatJson::Value::end() const { return {doc_, at_ + node().span}; }

}  // namespace tq
