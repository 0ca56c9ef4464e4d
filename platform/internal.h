// internal.h - what the parts of the platform library tell each other; not exported.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>

namespace platform_internal {

// Changes whenever a module is registered or removed.
uint64_t module_generation();
// A registered module's file name without ".gau"; empty when the handle names none.
std::string module_name(PLATFORM_MODULE module);
// The number or name of the resource of `module` locked last; empty when none was.
std::string last_locked_resource(PLATFORM_MODULE module);
bool window_exists(PLATFORM_WINDOW window);
// What platform_last_error() reports next.
void set_last_error(const std::string &message);

}  // namespace platform_internal
