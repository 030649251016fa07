// The application started for a window where there is no display to show it on (nor, on most
// test machines, a sound card).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/io/Files.h"
#include "tests/fixtures/TempDir.h"

namespace {

TEST(WindowStart, AStaleDisplayEndsTheApplicationWithAClearMessage) {
    TempDir dir;
    const std::string exe = std::string(std::getenv("TQ_INSTALL_DIR")) + "/bin/tallyquest";
    const std::string err = (dir / "err.txt").string();
    // No display answers at :987; SDL would fall back to drawing into memory. The time limit
    // only keeps a regression from running unseen for ever.
    // The machine's own sound too: where it has no sound card, one line says so.
    const std::string command = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER DISPLAY=:987 timeout 60 '" + exe +
                                "' --storage '" + (dir / "storage").string() + "' --documents '" +
                                (dir / "docs").string() + "' >/dev/null 2>'" + err + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "124 would be the time limit: it ran without a window";
    const std::string message = tq::readFile(err).value_or("");
    EXPECT_NE(message.find("tallyquest: cannot show the window"), std::string::npos) << message;
    EXPECT_NE(message.find("--headless"), std::string::npos) << message;
    EXPECT_EQ(message.find("ALSA lib"), std::string::npos) << message;  // the sound library's own noise
    std::size_t soundLines = 0;
    for (std::size_t at = message.find("sound:"); at != std::string::npos; at = message.find("sound:", at + 1)) ++soundLines;
    EXPECT_LE(soundLines, 1u) << message;
}

}  // namespace
