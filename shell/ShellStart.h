#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace tq {
class Library;
class Stage;
}
class MainActivity;

// The shell on a stage: its art library (kept alive with it) and its root clip.
struct Shell {
    std::shared_ptr<tq::Library> library;
    std::shared_ptr<MainActivity> root;
};

// The shell's stage size.
inline constexpr double SHELL_WIDTH = 1280;
inline constexpr double SHELL_HEIGHT = 800;

// Where the shell's art lies in the install folder.
std::filesystem::path shellArtFile();

// Builds the shell from its art and places it on the stage; the root starts itself there.
// Null root (and a console line saying why) when the art cannot be read.
Shell startShell(tq::Stage& stage);
