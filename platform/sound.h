/*
 * sound.h - the platform's sound devices and buffers, and read-only memory files over RIFF data.
 *
 * Results are 32-bit codes: 0 (PLATFORM_OK) is success, negative values are failures. Handles are
 * small 32-bit numbers; 0 means none. The host mixes every playing buffer in software.
 */
#ifndef PANEL_PLATFORM_SOUND_H
#define PANEL_PLATFORM_SOUND_H

#include "platform/platform.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t PLATFORM_SOUND_DEVICE;
typedef uint32_t PLATFORM_SOUND_BUFFER;

#define PLATFORM_OK 0
#define PLATFORM_E_FAIL ((int32_t)0x80004005)         /* generic failure */
#define PLATFORM_E_INVALID ((int32_t)0x80070057)      /* a bad argument */
#define PLATFORM_E_NO_WINDOW ((int32_t)0x88780032)    /* binding to an empty window handle */
#define PLATFORM_E_BUFFER_LOST ((int32_t)0x88780096)  /* the buffer's memory was taken away */
#define PLATFORM_E_NO_CONTROL ((int32_t)0x8878001E)   /* the buffer was made without that control */
#define PLATFORM_E_NOT_FOUND ((int32_t)0x80070490)    /* memory file: no such chunk where searched */
#define PLATFORM_E_CORRUPT ((int32_t)0x8007000D)      /* memory file: a chunk runs past its bounds */

#define PLATFORM_COOPERATIVE_NORMAL 1u

/* Buffer flags. */
#define PLATFORM_BUFFER_PRIMARY 0x00000001u
#define PLATFORM_BUFFER_STATIC 0x00000002u
#define PLATFORM_BUFFER_CTRL_FREQUENCY 0x00000020u
#define PLATFORM_BUFFER_CTRL_PAN 0x00000040u
#define PLATFORM_BUFFER_CTRL_VOLUME 0x00000080u
#define PLATFORM_BUFFER_STICKY_FOCUS 0x00008000u

#define PLATFORM_PLAY_LOOPING 1u

#define PLATFORM_LOCK_ENTIRE_BUFFER 0x2u  /* lock: ignore offset and bytes, lock the whole buffer */

/* A PCM format record, as the "fmt " chunk of a wave file holds it (14, 16 or 18 bytes used).
 * Modules may pass a record used in place in a resource whose "fmt " chunk is only 14 bytes, so
 * buffer creation reads the first 14 bytes only and takes the sample size from block_align and
 * channels (PCM: block_align = channels x bytes per sample). */
typedef struct PLATFORM_WAVE_FORMAT {
    uint16_t format_tag;        /* 1 = PCM; the only one accepted */
    uint16_t channels;          /* 1 or 2 */
    uint32_t samples_per_second;
    uint32_t bytes_per_second;
    uint16_t block_align;       /* bytes per sample frame: 1, 2 or 4 */
    uint16_t bits_per_sample;   /* not present in a 14-byte record; never read by the platform */
    uint16_t extra_size;
} PLATFORM_WAVE_FORMAT;

#define PLATFORM_WAVE_FORMAT_PCM 1u

/* What a buffer is made from. */
typedef struct PLATFORM_BUFFER_DESC {
    uint32_t record_size;                 /* caller: 20 or 36; at least 20 */
    uint32_t flags;                       /* caller: PLATFORM_BUFFER_* */
    uint32_t buffer_bytes;                /* caller: size, a whole number of sample frames;
                                             0 for a primary buffer */
    uint32_t reserved;                    /* caller: 0 */
    const PLATFORM_WAVE_FORMAT *format;   /* caller: the format, read at creation; NULL for a
                                             primary buffer */
} PLATFORM_BUFFER_DESC;

/* ---- Devices -------------------------------------------------------------------------------- */

/* Creates the default device; it must be bound to a window before it makes buffers. */
PLATFORM_API int32_t platform_sound_create(PLATFORM_SOUND_DEVICE *device);
/* Binds the device to a registered host window; an empty window handle is refused with
 * PLATFORM_E_NO_WINDOW, a handle that names no window with PLATFORM_E_INVALID. */
PLATFORM_API int32_t platform_sound_set_cooperative_level(PLATFORM_SOUND_DEVICE device,
                                                          PLATFORM_WINDOW window, uint32_t level);
PLATFORM_API int32_t platform_sound_create_buffer(PLATFORM_SOUND_DEVICE device,
                                                  const PLATFORM_BUFFER_DESC *desc,
                                                  PLATFORM_SOUND_BUFFER *buffer);
/* Releases the device (buffers made on it live on until released themselves). Returns 0, the
 * number of references left. */
PLATFORM_API uint32_t platform_sound_release_device(PLATFORM_SOUND_DEVICE device);

/* ---- Buffers -------------------------------------------------------------------------------- */

/* Locks `bytes` bytes from `offset` (1 <= bytes <= the buffer's size, offset < size) for
 * writing: a region that runs past the end wraps to the start, so it comes in two parts; the
 * second is NULL with length 0 when the region does not wrap. A lost buffer answers
 * PLATFORM_E_BUFFER_LOST. A primary buffer cannot be locked. */
PLATFORM_API int32_t platform_sound_lock(PLATFORM_SOUND_BUFFER buffer, uint32_t offset, uint32_t bytes,
                                         void **part1, uint32_t *length1, void **part2,
                                         uint32_t *length2, uint32_t flags);
/* Ends a lock; the parts must be the ones lock gave (or lie within the buffer). */
PLATFORM_API int32_t platform_sound_unlock(PLATFORM_SOUND_BUFFER buffer, void *part1, uint32_t length1,
                                           void *part2, uint32_t length2);
/* The play position in bytes, below the buffer's size. */
PLATFORM_API int32_t platform_sound_set_position(PLATFORM_SOUND_BUFFER buffer, uint32_t position);
/* Plays from the current position, once or (PLATFORM_PLAY_LOOPING) looping; playing a buffer
 * that plays already goes on playing it (with the new flags). A buffer played once stops at its
 * end and its position goes back to 0. A lost buffer answers PLATFORM_E_BUFFER_LOST. */
PLATFORM_API int32_t platform_sound_play(PLATFORM_SOUND_BUFFER buffer, uint32_t flags);
PLATFORM_API int32_t platform_sound_stop(PLATFORM_SOUND_BUFFER buffer);
/* Attenuation in hundredths of a decibel: 0 full volume, -10000 silence; needs
 * PLATFORM_BUFFER_CTRL_VOLUME. */
PLATFORM_API int32_t platform_sound_set_volume(PLATFORM_SOUND_BUFFER buffer, int32_t volume);
/* Playback rate in hertz, 100 to 200000; 0 goes back to the format's rate. Needs
 * PLATFORM_BUFFER_CTRL_FREQUENCY. */
PLATFORM_API int32_t platform_sound_set_frequency(PLATFORM_SOUND_BUFFER buffer, uint32_t frequency);
/* Gives a lost buffer its memory back (its contents must be written again); a buffer that is
 * not lost is left as it is. */
PLATFORM_API int32_t platform_sound_restore(PLATFORM_SOUND_BUFFER buffer);
PLATFORM_API uint32_t platform_sound_release_buffer(PLATFORM_SOUND_BUFFER buffer);

/* ---- Memory files over RIFF data ------------------------------------------------------------ */

typedef uint32_t PLATFORM_MEMFILE;

/* One RIFF chunk as descend reports it. */
typedef struct PLATFORM_CHUNK {
    uint32_t id;           /* four characters, first in the low byte */
    uint32_t size;         /* the chunk's data length (a RIFF or LIST chunk's includes its form) */
    uint32_t form;         /* for a "RIFF" or "LIST" chunk: its form type */
    uint32_t data_offset;  /* where the chunk's data starts in the file (a RIFF or LIST chunk's:
                              at its form type) */
    uint32_t flags;        /* reserved, 0 */
} PLATFORM_CHUNK;

#define PLATFORM_FOURCC(a, b, c, d) \
    ((uint32_t)(uint8_t)(a) | (uint32_t)(uint8_t)(b) << 8 | (uint32_t)(uint8_t)(c) << 16 | (uint32_t)(uint8_t)(d) << 24)

#define PLATFORM_FIND_CHUNK 0x10u  /* descend: find the chunk whose id is chunk->id */
#define PLATFORM_FIND_RIFF 0x20u   /* descend: find a "RIFF" chunk whose form is chunk->form */

/* Opens a read-only file over a memory block (not copied; it must outlive the file). */
PLATFORM_API PLATFORM_MEMFILE platform_memfile_open(const void *data, uint32_t size);
/* Descends into the next matching chunk from the current position, searching up to the end
 * of `parent` (NULL: the whole file); without a FIND flag, into the next chunk whatever its id.
 * Afterwards the position is at the chunk's data (past the form type of a RIFF or LIST chunk).
 * A chunk whose data runs past its parent or the block ends the search: PLATFORM_E_CORRUPT;
 * no match: PLATFORM_E_NOT_FOUND. */
PLATFORM_API int32_t platform_memfile_descend(PLATFORM_MEMFILE file, PLATFORM_CHUNK *chunk,
                                              const PLATFORM_CHUNK *parent, uint32_t flags);
/* Reads up to `bytes` bytes from the position, never past the block; returns how many were
 * read (0 at the end), -1 on failure. */
PLATFORM_API int32_t platform_memfile_read(PLATFORM_MEMFILE file, void *out, int32_t bytes);
/* Moves past the end of `chunk` and its pad byte (no further than the end of the block). */
PLATFORM_API int32_t platform_memfile_ascend(PLATFORM_MEMFILE file, const PLATFORM_CHUNK *chunk);
PLATFORM_API void platform_memfile_close(PLATFORM_MEMFILE file);

#ifdef __cplusplus
}
#endif

#endif
