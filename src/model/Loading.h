#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/module/Loader.h"

namespace practice {

// The loading clip a practice frame shows while it fetches its voice module: tried beside the
// practice module, then in fallback folders, with the progress as a bar and a percentage. On
// success it removes itself and hands over the voice module's root; when the voice module is
// found nowhere it stays, with the error text. Parts from the art: loadbar (a clip with the
// frame "green"), txt (the percentage), txt2 (the error text).
class Loading : public tq::MovieClip {
public:
    struct Version {
        // Writes a debug line at each attempt.
        bool logs;
    };
    static const Version version;
    static constexpr int ATTEMPTS = 5;

    Loading();
    ~Loading() override;

    std::function<void(std::shared_ptr<tq::DisplayObject> root)> complete;
    // The voice module's file, and the relative folders tried after the module's own.
    std::string file = "voice.mod";
    std::vector<std::string> fallbacks = {"../", "../../", "../za ro/", "../../za ro/"};

    // Requests file in the folder of address (its text up to and including the last "/").
    void init(const std::string& address, std::function<void(std::shared_ptr<tq::DisplayObject>)> complete);

    // Failed attempts so far.
    int failures() const { return failures_; }
    // The address of the attempt under way or the last one.
    const std::string& requested() const { return requested_; }
    // The loaded voice module stays with its loader.
    const std::shared_ptr<tq::Loader>& loader() const { return loader_; }

    // The bar's scale for a loaded fraction: 0.1 at least, 5 when complete.
    static double barScale(double fraction);

    std::shared_ptr<tq::MovieClip> loadbar;
    std::shared_ptr<tq::TextField> txt;
    std::shared_ptr<tq::TextField> txt2;

private:
    void progress(double loaded, double total);
    void failed(int errorID, const std::string& text);
    void arrived();

    std::shared_ptr<tq::Loader> loader_ = std::make_shared<tq::Loader>();
    std::string requested_;
    int failures_ = 0;
};

}  // namespace practice
