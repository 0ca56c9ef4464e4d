/*
 * platform_host.h - the host's side of the platform layer: registering modules and windows,
 * overriding what the platform reports, so that tests can reach every branch of the modules.
 */
#ifndef PANEL_PLATFORM_HOST_H
#define PANEL_PLATFORM_HOST_H

#include "platform/platform.h"

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Name of the ELF section that carries a module's resources (see resource_pack.h). */
#define PLATFORM_RESOURCE_SECTION ".gauge_resources"

/* Registers a module file that the host has loaded and reads its resources from the file.
 * Returns its handle, or 0 with a message for platform_last_error(). */
PLATFORM_API PLATFORM_MODULE platform_register_module(const char *path);
PLATFORM_API void platform_unregister_module(PLATFORM_MODULE module);

/* Checks a module file before anything maps or loads it: a regular file (not a pipe or a
 * device, refused without waiting) of bounded size, a 64-bit shared object for this machine
 * whose program headers, loaded segments, section table and sections all lie inside the file.
 * Returns 1 when it may be loaded, or 0 with a message for platform_last_error() that names
 * the file and what is wrong (for a module built for another machine, which one).
 * platform_register_module makes the same checks. */
PLATFORM_API int platform_check_module_file(const char *path);

/* The message of the last failed registration or check. */
PLATFORM_API const char *platform_last_error(void);

/* Replaces a resource for every later registration of the module with that file name
 * (type and number, or type and name when name is not NULL). The bytes are copied. */
PLATFORM_API void platform_override_resource(const char *file_name, const char *type,
                                             uint32_t number, const char *name,
                                             const void *bytes, size_t size);

/* The executable file name the platform reports; NULL restores the real one. */
PLATFORM_API void platform_set_executable_file_name(const char *path);

/* Forgets every resource override and the executable name override. */
PLATFORM_API void platform_clear_overrides(void);

/* Registers a window; returns its handle. */
PLATFORM_API PLATFORM_WINDOW platform_register_window(const char *class_name, const char *title);
PLATFORM_API void platform_unregister_window(PLATFORM_WINDOW window);

#ifdef __cplusplus
}
#endif

#endif
