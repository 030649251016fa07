#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"

// The book list: sixteen tiles in four series; a tile reports SELECTED {idx, url}, the close
// button CLOSED, and the score button opens the score page.
class PopIntroVw : public tq::EventDispatcher, public std::enable_shared_from_this<PopIntroVw> {
public:
    static constexpr int MANY_UNJUBOOK = 7;
    static constexpr int MANY_SUNJUBOOK = 7;
    static constexpr int MANY_GUGUBOOK = 1;
    static constexpr int MANY_HOSANBOOK = 1;

    void create(std::shared_ptr<tq::MovieClip> clip);
    void initUI();
    void setIsVisible(bool on);

    // Page names by series key and tile index.
    const std::map<std::string, std::vector<std::string>>& pageNames() const { return pageNames_; }

private:
    void onTile(const std::string& bookName, int myIdx);
    std::shared_ptr<tq::MovieClip> clip_;
    std::map<std::string, std::vector<std::string>> pageNames_;
};
