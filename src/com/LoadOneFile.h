#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/module/Loader.h"

namespace lesson {

// Loads one module file at a time with arrival, progress and error callbacks. The lesson
// player requests every segment through one of these, one after another. Each load first lets
// go of what the previous one produced; a root the caller kept stays alive for replay.
class LoadOneFile {
public:
    using Complete = std::function<void(std::shared_ptr<tq::DisplayObject> root, double width, double height)>;
    using Progress = std::function<void(const std::string& tag, double fraction)>;
    using Error = std::function<void(const std::string& text)>;

    LoadOneFile();
    ~LoadOneFile();

    std::shared_ptr<tq::Loader> loade;

    void load(const std::string& url, Complete complete, Progress progress = {}, Error error = {});
    void unload();
    // Abandons a load under way and lets go of the last content; no callback comes after it.
    void close();

private:
    Complete complete_;
    Progress progress_;
    Error error_;
    tq::ListenerId listeners_[3] = {0, 0, 0};
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace lesson
