/*
 * resource_pack.h - the layout of the resource section embedded in every module file.
 *
 * Little-endian throughout:
 *   header   : magic "GRES", uint32 version (1), uint32 entry count
 *   entries  : count x { char type[8]; uint32 number; char name[20]; uint32 offset; uint32 size; }
 *   payload  : the resources' bytes; offsets count from the start of the section
 * A resource addressed by number has an empty name; one addressed by name has number 0.
 * Types and names are zero-padded and need not be terminated when they fill their field.
 */
#ifndef PANEL_RESOURCE_PACK_H
#define PANEL_RESOURCE_PACK_H

#include <stdint.h>

#define RESOURCE_PACK_MAGIC "GRES"
#define RESOURCE_PACK_VERSION 1u

typedef struct RESOURCE_PACK_HEADER {
    char magic[4];
    uint32_t version;
    uint32_t count;
} RESOURCE_PACK_HEADER;

typedef struct RESOURCE_PACK_ENTRY {
    char type[8];
    uint32_t number;
    char name[20];
    uint32_t offset;
    uint32_t size;
} RESOURCE_PACK_ENTRY;

#ifdef __cplusplus
static_assert(sizeof(RESOURCE_PACK_HEADER) == 12, "pack header layout");
static_assert(sizeof(RESOURCE_PACK_ENTRY) == 40, "pack entry layout");
#endif

#endif
