// host_window.h - the host's main window, which a module's sound device is bound to.
#pragma once

#include "platform/platform.h"

// Looks the window up by class "FS98MAIN" with either of the two titles the host has carried;
// 0 when there is none.
PLATFORM_WINDOW find_host_main_window();
