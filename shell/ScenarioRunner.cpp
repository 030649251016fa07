/*
 * Drives the shell from a text script and stops at the first step that fails. For each line that
 * is neither blank nor a comment, run calls parse to split it and Runner::step to carry it out
 * through the harness; an empty string means success, and other text is the failure to print.
 * Runner also remembers texts typed into password fields, and run passes both the failing line and
 * the message through masked before printing them. Virtual time is moved by the wait step, so a
 * script has to wait for whatever depends on a timer.
 */
#include "shell/ScenarioRunner.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/app/Harness.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/net/Browser.h"
#include "shell/MainActivity.h"
#include "shell/ShellStart.h"

namespace {

struct Step {
    std::string verb;
    std::vector<std::string> words;  // the words after the verb
    std::string rest;                // everything after the verb's first argument (TEXT)
};

// Fills words and rest for every verb, and step picks the one it needs. For "type a.b kim lee",
// words holds a.b, kim and lee, and rest is "kim lee". The line must not be blank; run skips
// those.
Step parse(const std::string& line) {
    Step step;
    std::istringstream in(line);
    in >> step.verb;
    for (std::string w; in >> w;) step.words.push_back(w);
    // TEXT runs from after the path to the end of the line, blanks included.
    const auto verbEnd = line.find(step.verb) + step.verb.size();
    const auto pathStart = line.find_first_not_of(" \t", verbEnd);
    if (pathStart != std::string::npos) {
        const auto pathEnd = line.find_first_of(" \t", pathStart);
        // Drops just one separator after the path, so further blanks belong to TEXT. With no text,
        // rest stays empty, and expect-text then asks for an empty field.
        if (pathEnd != std::string::npos && pathEnd + 1 <= line.size()) step.rest = line.substr(pathEnd + 1);
    }
    return step;
}

bool number(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        // The whole word must be used up: "30" passes, "30ms" does not. On false, out may already
        // have been changed.
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}

// Holds references only, so the harness and the shell must outlive it.
class Runner {
public:
    explicit Runner(tq::Harness& h, Shell& shell) : h_(h), shell_(shell) {}

    // Empty when the step worked; else what went wrong.
    std::string step(const Step& s) {
        const auto& w = s.words;
        const tq::DisplayObject* root = shell_.root.get();
        auto needs = [&](size_t n) { return w.size() >= n; };
        if (s.verb == "wait") {
            double ms = 0;
            if (!needs(1) || !number(w[0], ms) || ms < 0) return "wait needs a number of milliseconds";
            h_.advance(ms);
            return {};
        }
        if (s.verb == "click") {
            if (!needs(1)) return "click needs a path";
            // A click also fails when it returns true but leaves a message.
            if (!h_.click(w[0], root) || !h_.message().empty()) return h_.message();
            return {};
        }
        if (s.verb == "tap" || s.verb == "drag") {
            const size_t n = s.verb == "tap" ? 2 : 4;
            double v[4] = {};
            // The count is tested before w[i] is read, which keeps the index in range. Words
            // beyond the needed count are ignored.
            for (size_t i = 0; i < n; ++i)
                if (!needs(n) || !number(w[i], v[i])) return s.verb + " needs " + std::to_string(n) + " numbers";
            if (n == 2) h_.tap(v[0], v[1]);
            else h_.drag(v[0], v[1], v[2], v[3]);
            return {};
        }
        if (s.verb == "type") {
            if (!needs(1)) return "type needs a path and a text";
            // What goes into a password field, or into a field not found (it may have been meant
            // for one), is never shown again.
            auto field = h_.find<tq::TextField>(w[0], root);
            // Recorded before typing, so the text is masked even if this very step fails. Empty
            // texts must stay out: masked would find an empty secret at every position and never
            // finish.
            if ((!field || field->displayAsPassword()) && !s.rest.empty()) secrets_.push_back(s.rest);
            if (!h_.type(w[0], s.rest, root)) return h_.message();
            return {};
        }
        if (s.verb == "key") {
            if (!needs(1) || !h_.key(w[0])) return needs(1) ? h_.message() : "key needs a name";
            return {};
        }
        // The comma runs the call first, then returns an empty string, meaning success.
        if (s.verb == "deactivate") return h_.deactivate(), std::string();
        if (s.verb == "activate") return h_.activate(), std::string();
        if (s.verb == "launch") {
            if (!needs(1)) return "launch needs a module path";
            CnttData::Params params;
            for (size_t i = 1; i < w.size(); ++i) {
                // Splits at the first "=", so A=1=2 gives key A with value 1=2, and A= gives an
                // empty value. Values cannot hold blanks, as the words are already split at them.
                const auto eq = w[i].find('=');
                if (eq == std::string::npos) return "launch parameters are KEY=VALUE, not " + w[i];
                params[w[i].substr(0, eq)] = w[i].substr(eq + 1);
            }
            shell_.root->loadModule(w[0], params);
            return {};
        }
        if (s.verb == "shot") {
            if (!needs(1)) return "shot needs a file name";
            if (!h_.screenshot(w[0])) return "cannot write " + w[0];
            return {};
        }
        if (s.verb == "expect-visible" || s.verb == "expect-hidden") {
            if (!needs(1)) return s.verb + " needs a path";
            auto object = h_.find(w[0], root);
            if (!object) return h_.message();
            std::string hiddenAt;
            // Walks up to the stage and overwrites hiddenAt on the way, so the message names the
            // outermost hidden ancestor: a hidden button inside a hidden screen is reported at the
            // screen.
            for (const tq::DisplayObject* o = object.get(); o && o != &h_.stage(); o = o->parent())
                if (!o->visible()) hiddenAt = o->name().empty() ? "(unnamed)" : o->name();
            // An object that is off the stage counts as hidden even if its own flag and its
            // parents' are on. One that cannot be found fails both steps.
            const bool visible = hiddenAt.empty() && object->stage();
            if (s.verb == "expect-visible" && !visible)
                return w[0] + " is hidden" + (hiddenAt.empty() ? " (not on the stage)" : " (at " + hiddenAt + ")");
            if (s.verb == "expect-hidden" && visible) return w[0] + " is visible";
            return {};
        }
        if (s.verb == "expect-text" || s.verb == "expect-contains") {
            if (!needs(1)) return s.verb + " needs a path and a text";
            auto field = h_.find<tq::TextField>(w[0], root);
            if (!field) return h_.message();
            const bool ok = s.verb == "expect-text" ? field->text() == s.rest
                                                    : field->text().find(s.rest) != std::string::npos;
            if (!ok) return w[0] + " holds \"" + (field->displayAsPassword() ? masked(field->text()) : field->text()) + "\"";
            return {};
        }
        return "unknown step '" + s.verb + "'";
    }

    // The text with everything typed into a password field so far masked.
    std::string masked(std::string text) const {
        for (const std::string& secret : secrets_) {
            // The search resumes behind the inserted mask. Otherwise a secret such as "*" would be
            // found inside the mask again and again.
            for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kMask.size())) {
                text.replace(at, secret.size(), kMask);
            }
        }
        return text;
    }

private:
    static inline const std::string kMask = "****";
    std::vector<std::string> secrets_;
    tq::Harness& h_;
    Shell& shell_;
};

}  // namespace

int ScenarioRunner::run(const std::string& scriptFile) {
    std::ifstream in(scriptFile);
    if (!in) {
        std::cerr << "tallyquest: cannot read the script " << scriptFile << "\n";
        return 1;
    }
    return run(in, scriptFile);
}

int ScenarioRunner::run(std::istream& script, const std::string& scriptName) {
    tq::Harness harness(SHELL_WIDTH, SHELL_HEIGHT, 30);
    // Console lines as they happen, not kept.
    tq::setTraceSink([](std::string_view line) { std::cout << line << '\n' << std::flush; });
    // Nothing is opened headless: the address is shown instead.
    auto previousOpener = tq::setBrowserOpener([](const std::string& url, const std::string& window) {
        tq::trace("browser (" + window + "): " + url);
        return true;
    });
    // Puts the former opener back on every return. The shell and runner are declared later and so
    // destroyed first, while the printing opener is still in place.
    struct RestoreOpener {
        tq::BrowserOpener previous;
        ~RestoreOpener() { tq::setBrowserOpener(previous); }
    } restore{previousOpener};

    Shell shell = startShell(harness.stage());
    if (!shell.root) return 1;
    harness.advance(0);
    Runner runner(harness, shell);

    int lineNo = 0;
    for (std::string line; std::getline(script, line);) {
        // Counts skipped lines too, so the number in a failure message matches the script.
        ++lineNo;
        // In a script with CRLF line ends, getline leaves the '\r', which would become part of
        // TEXT and make expect-text fail.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto start = line.find_first_not_of(" \t");
        // A "#" counts as a comment mark only as the first non-blank character; later in the line
        // it is ordinary text.
        if (start == std::string::npos || line[start] == '#') continue;
        const std::string failure = runner.step(parse(line.substr(start)));
        if (!failure.empty()) {
            // Pushes out pending console output before the error is written to the other stream.
            std::cout << std::flush;
            std::cerr << scriptName << ":" << lineNo << ": " << runner.masked(line.substr(start)) << "\n  "
                      << runner.masked(failure) << "\n";
            return 1;
        }
    }
    return 0;
}
