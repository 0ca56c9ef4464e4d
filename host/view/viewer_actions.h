// viewer_actions.h - what each action of the key table does in the viewer: its code, in the
// order of the actions' words (help/action_words.h), so that an action's index in the bindings
// is its index here.
#pragma once

#include <vector>

namespace host {

class Viewer;

struct ViewerAction {
    const char *name;                     // its words' name, checked
    void (*press)(Viewer &);
    void (*release)(Viewer &) = nullptr;  // for actions that last while the key is held
};

const std::vector<ViewerAction> &viewer_actions();

}  // namespace host
