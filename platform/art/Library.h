#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/display/Timeline.h"
#include "platform/sound/Sound.h"

namespace tq {

class DisplayObject;

// The art file could not be read: the message says where and why.
class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A module's art: a library of symbols (timeline clips, shapes, text fields, buttons) read
// from JSON (docs/art-format.md), the nominal stage size of the art, and the library sounds.
// Code registers a behaviour class for a symbol or class name; every instance of that symbol,
// made by create() or placed on a timeline, is then built as that class.
class Library : public SymbolSource, public std::enable_shared_from_this<Library> {
public:
    // Makes the object of a behaviour class: a Sprite or MovieClip subclass, constructed
    // first thing in the factory (its base constructor takes the symbol's timeline).
    using Factory = std::function<std::shared_ptr<DisplayObject>()>;

    // Throws ArtError for text that is not valid art.
    static std::shared_ptr<Library> parse(std::string_view json);

    double width() const { return width_; }
    double height() const { return height_; }
    double frameRate() const { return frameRate_; }
    // The symbol the art names as its root ("" when it names none).
    const std::string& rootSymbol() const { return root_; }

    bool has(const std::string& symbol) const;
    // A new instance of the symbol, its timeline built at frame 1 and the scripts of that
    // frame run; null when there is no such symbol, or when it would make more than 100000
    // objects (the console says so).
    std::shared_ptr<DisplayObject> create(const std::string& symbol) const override;
    template <class T>
    std::shared_ptr<T> create(const std::string& symbol) const {
        return std::dynamic_pointer_cast<T>(create(symbol));
    }

    // Registers a factory under a symbol's name or a class name the art gives its symbols
    // (a symbol's own name is looked up first, then its class name).
    void registerClass(const std::string& symbolOrClass, Factory factory);
    template <class T>
    void registerClass(const std::string& symbolOrClass) {
        registerClass(symbolOrClass, [] { return std::make_shared<T>(); });
    }

    // Library sounds, by name (a module's sounds/NAME.wav is the sound NAME).
    void setSound(const std::string& name, Sound sound);
    const Sound* sound(const std::string& name) const override;

    // The timeline of a clip symbol, or null.
    std::shared_ptr<const Timeline> timeline(const std::string& symbol) const;

    struct Symbol;
    ~Library() override;

private:
    friend class ArtReader;
    Library();
    std::shared_ptr<DisplayObject> build(const std::string& symbol) const;
    std::shared_ptr<DisplayObject> buildOne(const Symbol& symbol) const;

    std::map<std::string, std::shared_ptr<Symbol>, std::less<>> symbols_;
    std::map<std::string, Factory, std::less<>> classes_;
    std::map<std::string, Sound, std::less<>> sounds_;
    double width_ = 0, height_ = 0, frameRate_ = 30;
    std::string root_;
};

}  // namespace tq
