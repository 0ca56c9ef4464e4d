/*
 * platform.h - the operating-system services gauge modules call: module handles, the executable's
 * file name, resources embedded in module files, and the host main-window registry.
 *
 * One shared library (libpanel_platform.so) that the host and every module link, so there is one
 * instance of its state per process. All handles are small 32-bit numbers; 0 always means none,
 * so a handle fits the 32-bit datum the host passes with PANEL_SERVICE_PRE_INSTALL.
 * Everything runs on the single panel thread.
 */
#ifndef PANEL_PLATFORM_H
#define PANEL_PLATFORM_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PLATFORM_API __attribute__((visibility("default")))

typedef uint32_t PLATFORM_MODULE;    /* a loaded module file */
typedef uint32_t PLATFORM_RESOURCE;  /* one resource of a module */
typedef uint32_t PLATFORM_WINDOW;    /* a registered host window */

/* Resource types. */
#define PLATFORM_BITMAP_TYPE "BITMAP"  /* a .bmp file's bytes, addressed by number */

/* ---- Modules and files ---------------------------------------------------------------------- */

/* The handle of a loaded module by its file name ("Name.gau", compared without case, with or
 * without a directory); 0 when no such module is loaded. */
PLATFORM_API PLATFORM_MODULE platform_module_handle(const char *file_name);

/* Copies the process's executable file name (a full path) into `buffer` (always terminated when
 * size > 0); returns the name's length, which may exceed size - 1 when it did not fit. */
PLATFORM_API uint32_t platform_executable_file_name(char *buffer, uint32_t size);

/* ---- Resources ------------------------------------------------------------------------------ */

/* A resource by type and number, or by type and name; 0 when the module has none. */
PLATFORM_API PLATFORM_RESOURCE platform_find_resource(PLATFORM_MODULE module, const char *type,
                                                      uint32_t number);
PLATFORM_API PLATFORM_RESOURCE platform_find_resource_named(PLATFORM_MODULE module,
                                                            const char *type, const char *name);
/* Loads a found resource; returns the resource itself when it is ready to lock, 0 on failure. */
PLATFORM_API PLATFORM_RESOURCE platform_load_resource(PLATFORM_MODULE module,
                                                      PLATFORM_RESOURCE resource);
/* The bytes of a loaded resource, valid while its module stays loaded; NULL on failure. */
PLATFORM_API const void *platform_lock_resource(PLATFORM_RESOURCE resource);
/* The size in bytes of a resource; 0 on failure. */
PLATFORM_API uint32_t platform_resource_size(PLATFORM_MODULE module, PLATFORM_RESOURCE resource);

/* ---- Windows -------------------------------------------------------------------------------- */

/* A registered window by class and title; a NULL class or title matches any. 0 when none. */
PLATFORM_API PLATFORM_WINDOW platform_find_window(const char *class_name, const char *title);

#ifdef __cplusplus
}
#endif

#endif
