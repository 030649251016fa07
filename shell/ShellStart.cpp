/*
 * Turns the shell's art file into a library and a root clip on the stage. Each failure is traced
 * and returns early with a null root, which main turns into exit code 1.
 */
#include "shell/ShellStart.h"

#include "platform/app/Console.h"
#include "platform/art/Library.h"
#include "platform/display/Stage.h"
#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "shell/MainActivity.h"

std::filesystem::path shellArtFile() { return tq::Folders::install() / "shell" / "art.json"; }

Shell startShell(tq::Stage& stage) {
    Shell shell;
    std::string error;
    auto text = tq::readFile(shellArtFile(), &error);
    if (!text) {
        tq::trace("tallyquest: cannot read the shell's art " + shellArtFile().string() + ": " + error);
        return shell;
    }
    try {
        shell.library = tq::Library::parse(*text);
    } catch (const tq::ArtError& e) {
        tq::trace(std::string("tallyquest: the shell's art is not valid: ") + e.what());
        return shell;
    }
    shell.library->registerClass<MainActivity>("MainActivity");
    shell.root = shell.library->create<MainActivity>(shell.library->rootSymbol());
    // The library is already set here, so only a null root tells the caller that the start failed.
    if (!shell.root) {
        tq::trace("tallyquest: the shell's art has no MainActivity root");
        return shell;
    }
    stage.addChild(shell.root);
    return shell;
}
