#pragma once
#include <memory>
#include <string>

#include "job/com/CnttData.h"
#include "platform/display/MovieClip.h"
#include "src/global/Navigate.h"

namespace tq {
class Loader;
class TextField;
class WebRequest;
}
class ExtEvent;
class PopLoginVw;
class PopWelcomeVw;
class PopIntroVw;
class PopSubPageVw;

// The shell's root clip: wires the four screens to their clips, owns the content frame in
// which a module runs, decides which area shows, logs the pupil in and launches, fits and
// closes modules. Built from the shell's art (the root symbol's class).
class MainActivity : public tq::MovieClip {
public:
    static inline const std::string MODE_FULLPACK = "MODE_FULLPACK";
    static inline const std::string MODE_WEBMOVIE = "MODE_WEBMOVIE";
    static inline const std::string MODE_USEOBB = "MODE_USEOBB";

    // The runtime's fixed prefix of the identifiers of the applications it installs.
    static inline const std::string APP_ID_PREFIX = "tq.";
    static inline const std::string APPLICATION_ID = APP_ID_PREFIX + "kr.android.corvel.tallyquest";

    static constexpr double LOGIN_TIMEOUT_MS = 6000;
    static constexpr double SIZE_CHECK_MS = 30;
    static constexpr int MAX_SIZE_CHECKS = 300;
    static constexpr double DELAYED_FIT_MS = 100;
    static constexpr double FIT_TOP = 150;

    MainActivity();
    ~MainActivity() override;

    std::string crntMode = MODE_WEBMOVIE;
    bool isLoginDone = false;
    std::shared_ptr<PopLoginVw> popLoginVw;
    std::shared_ptr<PopWelcomeVw> popWelcomeVw;
    std::shared_ptr<PopIntroVw> popIntroVw;
    std::shared_ptr<PopSubPageVw> popSubPageVw;
    double outBoxWidth = 0;
    double outBoxHeight = 0;
    std::string mainVersion = "1000022";
    std::string path = "Android/obb/" + APPLICATION_ID;
    std::string filename = "main." + mainVersion + "." + APPLICATION_ID + ".obb";
    // The root of the module loaded last, until its close.
    std::shared_ptr<tq::DisplayObject> targetMC;
    int repeatCnt = 0;
    Navigate nav;

    void onAddedToStage();
    void reset();
    void drawLoginVw();
    void drawWelcomeVw();
    void drawIntroVw();
    void drawSubPageVw();
    void drawContentVw();

    // Login exchange.
    void onPopLoginSelected(const ExtEvent& e);
    void onLoaderComplete(const std::shared_ptr<tq::WebRequest>& request, const std::string& text);
    void onLoginDone();
    void onLoginTimeout();

    // Content launch, fit and close.
    void onPopSubPageSelected(const ExtEvent& e);
    // Loads a module (a path relative to the install folder) with a copy of the item's
    // parameters, the pupil's id and no added.
    void loadModule(const std::string& modulePath, const std::optional<CnttData::Params>& params);
    void handleAppLoaded(const std::shared_ptr<tq::Loader>& loader);
    void checkSize();
    void postResizing();
    void onSendLogListener(const tq::Event& e);
    // Sends "ONCLOSED" to the module and empties the module holder.
    void closeSequence();
    void emptyHolder();
    void navMovieWindows(const std::string& link, const std::optional<CnttData::Params>& params);

    void handleDeactivate();
    void handleActivate();

    // The on-screen transcript.
    void appendTranscript(const std::string& text, bool lineBreak = true);

    // The clip that holds the loaded module.
    const std::shared_ptr<tq::DisplayObjectContainer>& holder() const { return holder_; }

private:
    void unpackExpansionFile();
    std::shared_ptr<tq::MovieClip> frame(const char* name);
    void showOnly(const std::shared_ptr<tq::DisplayObject>& area);
    void releaseHiddenFocus();
    std::shared_ptr<MainActivity> selfPtr();

    std::shared_ptr<tq::MovieClip> loginFrm_, welcomeFrm_, introFrm_, subPageFrm_, contentFrm_;
    std::shared_ptr<tq::DisplayObjectContainer> holder_;
    std::shared_ptr<tq::TextField> transcript_;
    std::shared_ptr<tq::Loader> loader_;            // the load in flight
    std::shared_ptr<tq::WebRequest> loginRequest_;  // the latest login request
    // Owns the login time-outs, so cancelling them leaves a launch's size check alone.
    std::shared_ptr<tq::EventDispatcher> loginTimeouts_;
    tq::ListenerId sendLogListener_ = 0;
    bool started_ = false;
};
