#pragma once
#include <map>
#include <memory>
#include <string>

#include "job/com/BookInfo.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"

// The book page: shows the sub-frame of the book's page layout, fills its texts from the
// catalog and reports a tapped item with SELECTED {url, cnttTp, params}; the close button
// sends CLOSED.
class PopSubPageVw : public tq::EventDispatcher, public std::enable_shared_from_this<PopSubPageVw> {
public:
    void create(std::shared_ptr<tq::MovieClip> clip);
    // Fills the page for the book with this page name; an unknown name shows no sub-frame.
    void initUI(const std::string& pageName);
    void clearUI();
    void setIsVisible(bool on);

    const std::shared_ptr<tq::DisplayObjectContainer>& crntSubMC() const { return crntSubMC_; }
    const std::shared_ptr<BookInfo>& crntBookInfo() const { return crntBookInfo_; }

private:
    void onItem(const std::string& buttonName);

    std::shared_ptr<tq::MovieClip> clip_;
    std::map<std::string, std::shared_ptr<tq::DisplayObjectContainer>> subFrames_;
    std::shared_ptr<tq::DisplayObjectContainer> crntSubMC_;
    std::shared_ptr<BookInfo> crntBookInfo_;
    // The page's one click listener per item button, replaced at every filling.
    std::map<const tq::DisplayObject*, tq::ListenerId> itemListeners_;
};
