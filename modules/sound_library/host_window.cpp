#include "sound_library/host_window.h"

PLATFORM_WINDOW find_host_main_window() {
    PLATFORM_WINDOW window = platform_find_window("FS98MAIN", "Microsoft Flight Simulator 98");
    if (!window) window = platform_find_window("FS98MAIN", "Microsoft Flight Simulator 2000");
    return window;
}
