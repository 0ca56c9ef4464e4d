/*
 * sound.h - the platform's sound devices and buffers, and read-only memory files over RIFF data.
 *
 * Results are 32-bit codes: 0 (PLATFORM_OK) is success, negative values are failures. Handles are
 * small 32-bit numbers; 0 means none. The host mixes every playing buffer in software.
 */
#ifndef PANEL_PLATFORM_SOUND_H
#define PANEL_PLATFORM_SOUND_H

#include "platform.h"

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

#define PLATFORM_COOPERATIVE_NORMAL 1u

/* Buffer flags. */
#define PLATFORM_BUFFER_PRIMARY 0x00000001u
#define PLATFORM_BUFFER_STATIC 0x00000002u
#define PLATFORM_BUFFER_CTRL_FREQUENCY 0x00000020u
#define PLATFORM_BUFFER_CTRL_PAN 0x00000040u
#define PLATFORM_BUFFER_CTRL_VOLUME 0x00000080u
#define PLATFORM_BUFFER_STICKY_FOCUS 0x00008000u

#define PLATFORM_PLAY_LOOPING 1u

/* A PCM format record, as the "fmt " chunk of a wave file holds it (14, 16 or 18 bytes used). */
typedef struct PLATFORM_WAVE_FORMAT {
    uint16_t format_tag;        /* 1 = PCM */
    uint16_t channels;
    uint32_t samples_per_second;
    uint32_t bytes_per_second;
    uint16_t block_align;
    uint16_t bits_per_sample;   /* not present in a 14-byte record: then 8 bits per channel */
    uint16_t extra_size;
} PLATFORM_WAVE_FORMAT;

/* What a buffer is made from. */
typedef struct PLATFORM_BUFFER_DESC {
    uint32_t record_size;                 /* caller: 20 or 36; at least 20 */
    uint32_t flags;                       /* caller: PLATFORM_BUFFER_* */
    uint32_t buffer_bytes;                /* caller: size; 0 for a primary buffer */
    uint32_t reserved;                    /* caller: 0 */
    const PLATFORM_WAVE_FORMAT *format;   /* caller: the format, read at creation; NULL for a
                                             primary buffer */
} PLATFORM_BUFFER_DESC;

/* ---- Devices -------------------------------------------------------------------------------- */

PLATFORM_API int32_t platform_sound_create(PLATFORM_SOUND_DEVICE *device);
/* Binds the device to a host window; an empty window handle is refused. */
PLATFORM_API int32_t platform_sound_set_cooperative_level(PLATFORM_SOUND_DEVICE device,
                                                          PLATFORM_WINDOW window, uint32_t level);
PLATFORM_API int32_t platform_sound_create_buffer(PLATFORM_SOUND_DEVICE device,
                                                  const PLATFORM_BUFFER_DESC *desc,
                                                  PLATFORM_SOUND_BUFFER *buffer);
/* Releases the device (buffers made on it live on until released themselves). */
PLATFORM_API uint32_t platform_sound_release_device(PLATFORM_SOUND_DEVICE device);

/* ---- Buffers -------------------------------------------------------------------------------- */

/* Locks `bytes` bytes from `offset`: the region may wrap, so it comes in two parts. */
PLATFORM_API int32_t platform_sound_lock(PLATFORM_SOUND_BUFFER buffer, uint32_t offset, uint32_t bytes,
                                         void **part1, uint32_t *length1, void **part2,
                                         uint32_t *length2, uint32_t flags);
PLATFORM_API int32_t platform_sound_unlock(PLATFORM_SOUND_BUFFER buffer, void *part1, uint32_t length1,
                                           void *part2, uint32_t length2);
PLATFORM_API int32_t platform_sound_set_position(PLATFORM_SOUND_BUFFER buffer, uint32_t position);
/* Plays from the current position, once or (PLATFORM_PLAY_LOOPING) looping; playing a buffer
 * that plays already goes on playing it. */
PLATFORM_API int32_t platform_sound_play(PLATFORM_SOUND_BUFFER buffer, uint32_t flags);
PLATFORM_API int32_t platform_sound_stop(PLATFORM_SOUND_BUFFER buffer);
/* Attenuation in hundredths of a decibel: 0 full volume, -10000 silence. */
PLATFORM_API int32_t platform_sound_set_volume(PLATFORM_SOUND_BUFFER buffer, int32_t volume);
/* Playback rate in hertz. */
PLATFORM_API int32_t platform_sound_set_frequency(PLATFORM_SOUND_BUFFER buffer, uint32_t frequency);
/* Gives a lost buffer its memory back (its contents must be written again). */
PLATFORM_API int32_t platform_sound_restore(PLATFORM_SOUND_BUFFER buffer);
PLATFORM_API uint32_t platform_sound_release_buffer(PLATFORM_SOUND_BUFFER buffer);

/* ---- Memory files over RIFF data ------------------------------------------------------------ */

typedef uint32_t PLATFORM_MEMFILE;

/* One RIFF chunk as descend reports it. */
typedef struct PLATFORM_CHUNK {
    uint32_t id;           /* four characters, first in the low byte */
    uint32_t size;         /* the chunk's data length */
    uint32_t form;         /* for a "RIFF" or "LIST" chunk: its form type */
    uint32_t data_offset;  /* where the chunk's data starts in the file */
    uint32_t flags;
} PLATFORM_CHUNK;

#define PLATFORM_FOURCC(a, b, c, d) \
    ((uint32_t)(uint8_t)(a) | (uint32_t)(uint8_t)(b) << 8 | (uint32_t)(uint8_t)(c) << 16 | (uint32_t)(uint8_t)(d) << 24)

#define PLATFORM_FIND_CHUNK 0x10u  /* descend: find the chunk whose id is chunk->id */
#define PLATFORM_FIND_RIFF 0x20u   /* descend: find a "RIFF" chunk whose form is chunk->form */

/* Opens a read-only file over a memory block (not copied; it must outlive the file). */
PLATFORM_API PLATFORM_MEMFILE platform_memfile_open(const void *data, uint32_t size);
/* Descends into the next matching chunk inside `parent` (NULL: the whole file). */
PLATFORM_API int32_t platform_memfile_descend(PLATFORM_MEMFILE file, PLATFORM_CHUNK *chunk,
                                              const PLATFORM_CHUNK *parent, uint32_t flags);
/* Reads up to `bytes` bytes; returns how many were read, -1 on failure. */
PLATFORM_API int32_t platform_memfile_read(PLATFORM_MEMFILE file, void *out, int32_t bytes);
/* Moves past the end of `chunk` (and its pad byte). */
PLATFORM_API int32_t platform_memfile_ascend(PLATFORM_MEMFILE file, const PLATFORM_CHUNK *chunk);
PLATFORM_API void platform_memfile_close(PLATFORM_MEMFILE file);

#ifdef __cplusplus
}
#endif

#endif
