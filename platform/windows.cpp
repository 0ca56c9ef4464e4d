// Host window registry: the host registers its main window so that modules can find it by
// class and title, as they bind their sound devices to it.

#include "platform/host_only/platform_host.h"
#include "platform/internal.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Window {
    PLATFORM_WINDOW handle;
    std::string class_name;
    std::string title;
};

struct WindowRegistry {
    std::vector<Window> windows;
    PLATFORM_WINDOW next_handle = 0x100;
};

WindowRegistry &windows() {
    static WindowRegistry instance;
    return instance;
}

}  // namespace

bool platform_internal::window_exists(PLATFORM_WINDOW window) {
    return window != 0 && std::any_of(windows().windows.begin(), windows().windows.end(),
                                      [&](const Window &w) { return w.handle == window; });
}

extern "C" {

PLATFORM_WINDOW platform_register_window(const char *class_name, const char *title) {
    WindowRegistry &reg = windows();
    reg.windows.push_back({reg.next_handle, class_name ? class_name : "", title ? title : ""});
    return reg.next_handle++;
}

void platform_unregister_window(PLATFORM_WINDOW window) {
    auto &list = windows().windows;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Window &w) { return w.handle == window; }),
               list.end());
}

PLATFORM_WINDOW platform_find_window(const char *class_name, const char *title) {
    for (const Window &w : windows().windows)
        if ((!class_name || w.class_name == class_name) && (!title || w.title == title)) return w.handle;
    return 0;
}

}  // extern "C"
