#pragma once
#include <memory>
#include <string>

#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/module/ModuleContext.h"
#include "src/aoto/Animaction.h"
#include "src/com/LoadOneFile.h"
#include "src/com/Player.h"
#include "src/com/SceneClips.h"
#include "src/event/lesson/Keyboarder.h"

namespace lesson {

// The root of every lesson module: loads the lesson's segments one after another by name,
// plays them as one lesson under the seek bar, shows the bar as the pointer nears the bottom,
// and relays keys. Four versions differ in their debug lines, in how they close and in where
// the bar rests; each lesson module links the source of its version (PlayMain_*.cpp).
class PlayMain : public tq::Sprite {
public:
    struct Version {
        bool logs;           // start and load lines
        bool closeNotice;    // handles "ONCLOSED" (cancelPlay)
        bool closesLoader;   // removal from the stage runs close(); else a teardown that keeps loading
        bool logsPointer;    // one line per pointer move
    };
    static const Version version;

    explicit PlayMain(std::shared_ptr<tq::ModuleContext> context);
    ~PlayMain() override;

    lesson::Keyboarder key;
    std::shared_ptr<SceneClips> mc;
    double playY = 390;  // where the shown bar rests: the lesson's height - 60 once started
    std::string url;
    unsigned i = 1;
    Animaction ani{20};
    LoadOneFile img;
    std::shared_ptr<Player> player;

    void load(unsigned n = 1);
    void play() { player->play_stop(true); }
    void stop() { player->play_stop(false); }
    void setVolume(double v) { player->setVolume(v); }
    void close();
    void cancelPlay();

    // The segment prefix from a module's own address: the decoded file name up to its last
    // ".", plus "_".
    static std::string segmentPrefix(const std::string& ownAddress);

private:
    void start();
    void arrived(const std::shared_ptr<tq::DisplayObject>& root, double width, double height);
    void onPointerMove(const tq::MouseEvent& e);
    void onClosed();
    void teardown();
    void log(const std::string& line) const;
    // The lesson's own stage, in whose units the player works: the module's nominal height
    // (the shell shows the module scaled inside its own, larger stage).
    double stageHeight() const;

    std::shared_ptr<tq::ModuleContext> context_;
    tq::ListenerId pointer_ = 0;
    tq::ListenerId closed_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace lesson
