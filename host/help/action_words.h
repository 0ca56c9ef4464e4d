// action_words.h - the actions a key or a joystick button can take, as people and the bindings
// file name them: every front end's help names keys through them (the viewer's keys, and the
// served page's checklist naming the viewer's keyboard).
#pragma once

#include <vector>

namespace host {

struct ActionWords {
    const char *name;   // as the bindings file names it
    const char *keys;   // the default keys, in the bindings file's words
    const char *does;   // for the help texts
    bool held = false;  // lasts while its key is held (its release does something too)
};

// Every action, in the order the help texts list them. The viewer's code for each is its own
// table (view/viewer_actions.cpp), in the same order.
const std::vector<ActionWords> &action_words();

}  // namespace host
