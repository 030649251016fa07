#pragma once
#include <iosfwd>
#include <string>

// Replays a scenario script on the headless shell, on virtual time: one step a line, "#"
// at the start of a line for a comment. Steps: wait MS, click PATH, tap X Y,
// drag X1 Y1 X2 Y2, type PATH TEXT, key NAME, deactivate, activate,
// launch MODULE-PATH [KEY=VALUE ...], shot FILE.png, expect-visible PATH, expect-hidden PATH,
// expect-text PATH TEXT, expect-contains PATH TEXT. Paths are instance names joined by ".",
// from below the shell's root clip. Console lines go to standard output as they come.
class ScenarioRunner {
public:
    // 0 when every step worked; 1 when one failed (its line number and what was found go to
    // standard error) or the script cannot be read.
    static int run(const std::string& scriptFile);
    static int run(std::istream& script, const std::string& scriptName);
};
