// Each drill's debug lines as its module writes them: the module word on the close lines, what
// a view switch writes, and the reading drill's load information at start.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/app/Harness.h"
#include "platform/app/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/module/Loader.h"
#include "shell/ExtEvent.h"
#include "tests/fixtures/TempDir.h"

namespace {

struct Drill {
    const char* file;
    const char* closed;     // the line on "ONCLOSED"
    const char* cancelled;  // the line as the close cancels the game
    const char* switched;   // what the first view switch writes ("" for nothing)
    bool loadInfo;
};

void PrintTo(const Drill& d, std::ostream* os) { *os << d.file; }

class DrillLog : public ::testing::TestWithParam<Drill> {
public:
    void SetUp() override {
        tq::Folders::setInstall(std::getenv("TQ_INSTALL_DIR"));
        tq::Folders::setStorage(dir / "storage");
        tq::Runtime::setServiceAddress("http://127.0.0.1:1");
    }
    void TearDown() override {
        if (loader) loader->unloadAndStop();
        tq::Folders::reset();
    }
    // Lines that are exactly this text after the elapsed-time prefix, or begin with it.
    int lines(const std::string& text) const {
        return static_cast<int>(std::count_if(h.trace().begin(), h.trace().end(), [&](const std::string& l) {
            const auto at = l.find(text);
            return at != std::string::npos && (at == 0 || l[at - 1] == ' ');
        }));
    }

    TempDir dir;
    tq::Harness h{1024, 768};
    std::shared_ptr<tq::Loader> loader;
};

TEST_P(DrillLog, CloseLinesCarryTheModuleWord) {
    const Drill& d = GetParam();
    loader = std::make_shared<tq::Loader>();
    h.stage().addChild(loader);
    loader->load(std::string("app:/resource/images/main_office/fla/") + d.file, {{"pc_div", "700"}});
    h.advance(4000);
    ASSERT_TRUE(h.find("practice.menu", loader.get())) << h.message();
    if (*d.switched) EXPECT_EQ(lines(d.switched), 1) << d.file;
    else EXPECT_EQ(lines("Main.child.0"), 0) << d.file;
    EXPECT_EQ(lines("Main.init.5  loaderInfo  url: app:/resource/images/main_office/fla/"), d.loadInfo ? 1 : 0);

    ExtEvent closed(ExtEvent::ONCLOSED, nlohmann::json());
    loader->content()->dispatchEvent(closed);
    EXPECT_EQ(lines(d.closed), 1) << d.file;
    EXPECT_EQ(lines(d.cancelled), 1) << d.file;
}

const Drill kDrills[] = {
    {"basic_six_steps_hjupan_student0.mod", "ziru6zu.Main.hndl_onClosed.0", "ziru6zu.Main.cancelPlay.0",
     "Main.child.0  menu", false},
    {"gugudan_student1.mod", "구구단.Main.hndl_onClosed.0", "구구단.Main.cancelPlay.0", "Main.child.0  menu", false},
    {"sam_puzzle_cls_student1.mod", "셈퍼즐.Main.hndl_onClosed.0", "셈퍼즐.Main.endGame.0", "", false},
    {"student_cls0.mod", "내용익히기.Main.hndl_onClosed.0", "내용익히기.Main.cancelPlay.0",
     "Main.child.0  data: {\"pc_div\":\"700\"}  is null? false", false},
    {"student_jupan_seereading2.mod", "Main.hndl_onClosed.0", "Main.cancelPlay.0",
     "Main.child.0  data: {\"pc_div\":\"700\"}  is null? false", true},
};

std::string drillName(const ::testing::TestParamInfo<Drill>& info) {
    static const char* names[] = {"sixstep", "gugudan", "puzzle", "pairs", "reading"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Drills, DrillLog, ::testing::ValuesIn(kDrills), drillName);

}  // namespace
