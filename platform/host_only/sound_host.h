/*
 * sound_host.h - the host's side of the sound layer: watching every sound call, making chosen
 * calls fail or buffers lost (so that every failure path of the modules can be tested), telling
 * the platform which module the host is running, and reading the buffers for the mixer.
 *
 * Calls are attributed to the module whose code made them: the module file that contains the
 * caller's return address when that is a registered module, else the module the host is
 * running (platform_sound_set_current_module; this covers calls a module makes as tail calls),
 * else "host".
 */
#ifndef PANEL_PLATFORM_SOUND_HOST_H
#define PANEL_PLATFORM_SOUND_HOST_H

#include "platform/sound.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The sound operations, as traces and failure injection name them. */
typedef enum PLATFORM_SOUND_OP {
    PLATFORM_SOUND_OP_CREATE,          /* "create"    create a device */
    PLATFORM_SOUND_OP_BIND,            /* "bind"      set a device's cooperative level */
    PLATFORM_SOUND_OP_BUFFER,          /* "buffer"    create a buffer */
    PLATFORM_SOUND_OP_LOCK,            /* "lock" */
    PLATFORM_SOUND_OP_UNLOCK,          /* "unlock" */
    PLATFORM_SOUND_OP_POSITION,        /* "position" */
    PLATFORM_SOUND_OP_PLAY,            /* "play" */
    PLATFORM_SOUND_OP_STOP,            /* "stop" */
    PLATFORM_SOUND_OP_VOLUME,          /* "volume" */
    PLATFORM_SOUND_OP_FREQUENCY,       /* "frequency" */
    PLATFORM_SOUND_OP_RESTORE,         /* "restore" */
    PLATFORM_SOUND_OP_RELEASE_BUFFER,  /* "release"   (cannot be made to fail) */
    PLATFORM_SOUND_OP_RELEASE_DEVICE,  /* "close"     (cannot be made to fail) */
    PLATFORM_SOUND_OP_COUNT
} PLATFORM_SOUND_OP;

/* The operation's name as above; NULL for a number out of range. */
PLATFORM_API const char *platform_sound_op_name(PLATFORM_SOUND_OP op);
/* The operation of a name; PLATFORM_SOUND_OP_COUNT when there is none such. */
PLATFORM_API PLATFORM_SOUND_OP platform_sound_op_named(const char *name);

/* One sound call, as the observer sees it once it has been answered. Strings live until the
 * observer returns. */
typedef struct PLATFORM_SOUND_CALL {
    PLATFORM_SOUND_OP op;
    const char *module;              /* the caller: a module's file name without ".gau", or "host" */
    PLATFORM_SOUND_DEVICE device;    /* create, bind, buffer, close: the device; else 0 */
    PLATFORM_SOUND_BUFFER buffer;    /* buffer calls: the buffer (buffer: the new one, 0 on failure) */
    const char *resource;            /* buffer calls: the buffer's name (see below); else "" */
    int64_t argument;                /* buffer: bytes; lock: bytes; position, volume, frequency:
                                        the value; play: the flags; bind: the window; else 0 */
    int32_t result;                  /* the answer the caller got (release: 0 or PLATFORM_E_INVALID) */
    int32_t injected;                /* 1 when the failure was one platform_sound_fail_next asked for */
} PLATFORM_SOUND_CALL;

/* A buffer's name: the number or name of the resource its module last locked before creating
 * it, "primary" for a primary buffer, or "buffer<handle>" when the module had locked none. */

typedef void (*PLATFORM_SOUND_OBSERVER)(const PLATFORM_SOUND_CALL *call, void *context);

/* Reports every later sound call to `observer` (NULL: to nobody). */
PLATFORM_API void platform_sound_set_observer(PLATFORM_SOUND_OBSERVER observer, void *context);

/* Makes the next call of `op` fail with PLATFORM_E_FAIL; with a resource name (not NULL), the
 * next call on a buffer of that name (buffer creation: the name the buffer would get). Several
 * requests queue up; each is used once. Returns PLATFORM_E_INVALID for an op that cannot fail,
 * and for a name given with create or bind. */
PLATFORM_API int32_t platform_sound_fail_next(PLATFORM_SOUND_OP op, const char *resource);
/* Forgets the failure requests not used yet. */
PLATFORM_API void platform_sound_clear_failures(void);

/* Marks every buffer of that name lost: it stops, its contents are gone, play and lock answer
 * PLATFORM_E_BUFFER_LOST until it is restored. Returns how many buffers were marked. */
PLATFORM_API uint32_t platform_sound_lose(const char *resource);
PLATFORM_API int32_t platform_sound_lose_buffer(PLATFORM_SOUND_BUFFER buffer);

/* The module the host is running now (0: none). */
PLATFORM_API void platform_sound_set_current_module(PLATFORM_MODULE module);

/* ---- For the mixer ------------------------------------------------------------------------- */

/* What a buffer is and does now. */
typedef struct PLATFORM_SOUND_BUFFER_STATE {
    PLATFORM_SOUND_BUFFER handle;
    int32_t primary;              /* 1 for a primary buffer (no samples) */
    const char *resource;         /* its name; valid until the buffer is released */
    const uint8_t *samples;       /* its bytes, valid until the next sound call */
    uint32_t bytes;
    uint16_t channels;            /* 1 or 2, interleaved */
    uint16_t bits;                /* 8 (unsigned) or 16 (signed, little-endian) */
    uint32_t format_rate;         /* the format's sample rate */
    uint32_t frequency;           /* the rate to play at */
    int32_t volume;               /* hundredths of a decibel, -10000 to 0 */
    uint32_t position;            /* play position in bytes, on a frame boundary */
    int32_t playing;
    int32_t looping;
    int32_t lost;
} PLATFORM_SOUND_BUFFER_STATE;

/* How many sound devices exist (made and not yet released). */
PLATFORM_API uint32_t platform_sound_device_count(void);
/* Writes up to `capacity` buffer handles, oldest first; returns how many buffers exist. */
PLATFORM_API uint32_t platform_sound_buffers(PLATFORM_SOUND_BUFFER *handles, uint32_t capacity);
/* A buffer's state; PLATFORM_E_INVALID for a handle that names no buffer. */
PLATFORM_API int32_t platform_sound_buffer_state(PLATFORM_SOUND_BUFFER buffer, PLATFORM_SOUND_BUFFER_STATE *state);
/* The mixer moves a playing buffer's position on; `stopped` 1 when a buffer played once reached
 * its end (it stops, and its position goes back to 0). Not reported to the observer. */
PLATFORM_API int32_t platform_sound_advance(PLATFORM_SOUND_BUFFER buffer, uint32_t position, int32_t stopped);

#ifdef __cplusplus
}
#endif

#endif
