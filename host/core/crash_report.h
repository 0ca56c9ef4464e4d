// crash_report.h - a crash inside a module's code names the module, gauge, element and callback.
//
// The host runs module code only on the panel thread, at a few call sites (the life-cycle and
// update routines, gauge callbacks, value callbacks, mouse handlers). Each site marks itself
// with a RunningCallback; when the process takes a fatal signal (a bad pointer, a division by
// zero, an abort) while a mark stands, the handler writes one line saying where, for example
//     panel-host: Example_Clock crashed (segmentation fault): gauge Example_Clock, element 3 (needle), its value callback
// and the process ends as it would have (the same signal, the same status).
//
// For the author's loop (`view --watch`) a front end may arm a recovery point instead: a crash
// in module code then jumps back to it, so the viewer can drop the module and bring back the
// version before it. That is a last resort, said as such: the crashed code's stack was abandoned,
// so the process may have been harmed and should be restarted when the author is done.
#pragma once

#include "framework/gauge_declarations.h"

#include <csetjmp>
#include <string>

namespace host {

// Which module code runs: the module and gauge (none: the module's own init or deinit routine),
// the element (-1: none) and the callback.
struct CallbackSite {
    const char *module = nullptr;
    const char *gauge = nullptr;
    int element = -1;
    const char *element_kind = nullptr;
    const char *callback = nullptr;
    int signal = 0;  // of a crash: the fatal signal taken there
};

// Marks module code as running while alive; marks nest (a handler may open a window whose
// gauges install), and the innermost one is reported. Costs a few stores.
class RunningCallback {
public:
    RunningCallback(const char *module, const char *gauge, const char *callback);
    ~RunningCallback();
    RunningCallback(const RunningCallback &) = delete;
    RunningCallback &operator=(const RunningCallback &) = delete;

    // What the mark says runs now (a routine, then the value callback of element 3, ...).
    static void now(const char *callback, int element = -1, const char *element_kind = nullptr);

private:
    CallbackSite previous_;
};

// The innermost mark, or a site with no module when none stands.
CallbackSite running_callback();

// The kind of an element as a person reads it ("needle", "icon", ...). Inline: the element
// engine marks every element it updates with it.
inline const char *element_kind_name(int kind) {
    switch (kind) {
    case ELEMENT_STATIC_IMAGE: return "static image";
    case ELEMENT_NEEDLE: return "needle";
    case ELEMENT_SLIDER: return "slider";
    case ELEMENT_ICON: return "icon";
    case ELEMENT_MOVING_IMAGE: return "moving image";
    case ELEMENT_SPRITE: return "sprite";
    default: return "element of an unknown kind";
    }
}

// Installs the fatal-signal handler (once per process; later calls do nothing).
void install_crash_report();

// What the handler says of a crash at `site` (its signal set), without the program's name:
// "Example_Clock crashed (segmentation fault: a bad pointer): gauge Example_Clock, element 3 (needle), its value callback".
std::string crash_description(const CallbackSite &site);

// A recovery point for the author's loop. `run` runs `work`; a crash in module code during it
// returns false with `crashed` holding where, instead of ending the process. Only one point at a
// time; not re-entrant.
class CrashRecovery {
public:
    template <class Work>
    static bool run(Work &&work, CallbackSite &crashed) {
        Armed armed;  // disarmed however `run` ends, an exception included
        if (sigsetjmp(armed.point, 1) != 0) {
            crashed = last_crash();
            return false;
        }
        work();
        return true;
    }

private:
    struct Armed {
        sigjmp_buf point;
        Armed();
        ~Armed();
    };
    static CallbackSite last_crash();
};

}  // namespace host
