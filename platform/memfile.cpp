// Read-only memory files over RIFF data.
//
// Every offset is checked against the block's size, so a chunk length that lies (a resource
// cut short, a RIFF length larger than the resource) can never make a reader leave the block:
// a chunk whose data does not fit in its parent or the block is refused instead of entered.

#include "platform/sound.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

struct MemFile {
    const uint8_t *data;
    uint32_t size;
    uint32_t position = 0;
};

struct MemFiles {
    std::map<uint32_t, MemFile> open;
    uint32_t next = 1;
};

MemFiles &files() {
    static MemFiles instance;
    return instance;
}

MemFile *find_file(PLATFORM_MEMFILE handle) {
    auto it = files().open.find(handle);
    return it == files().open.end() ? nullptr : &it->second;
}

uint32_t word_at(const MemFile &f, uint64_t at) {
    uint32_t v;
    std::memcpy(&v, f.data + at, sizeof v);  // RIFF is little-endian, as is the host
    return v;
}

const uint32_t kRiff = PLATFORM_FOURCC('R', 'I', 'F', 'F');
const uint32_t kList = PLATFORM_FOURCC('L', 'I', 'S', 'T');

}  // namespace

extern "C" {

PLATFORM_MEMFILE platform_memfile_open(const void *data, uint32_t size) {
    if (!data && size > 0) return 0;
    MemFiles &f = files();
    uint32_t handle = f.next++;
    f.open[handle] = MemFile{static_cast<const uint8_t *>(data), size};
    return handle;
}

int32_t platform_memfile_descend(PLATFORM_MEMFILE file, PLATFORM_CHUNK *chunk, const PLATFORM_CHUNK *parent,
                                 uint32_t flags) {
    MemFile *f = find_file(file);
    if (!f || !chunk || (flags & PLATFORM_FIND_CHUNK && flags & PLATFORM_FIND_RIFF)) return PLATFORM_E_INVALID;
    // 64-bit arithmetic: lengths near 2^32 must not wrap round to small offsets.
    uint64_t end = f->size;
    if (parent) end = std::min<uint64_t>(end, uint64_t(parent->data_offset) + parent->size);
    uint32_t wanted_id = flags & PLATFORM_FIND_RIFF ? kRiff : chunk->id;
    uint32_t wanted_form = chunk->form;
    for (uint64_t at = f->position; at + 8 <= end;) {
        uint32_t id = word_at(*f, at), size = word_at(*f, at + 4);
        uint64_t data = at + 8, data_end = data + size;
        if (data_end > end) return PLATFORM_E_CORRUPT;
        bool has_form = id == kRiff || id == kList;
        if (has_form && size < 4) return PLATFORM_E_CORRUPT;
        uint32_t form = has_form ? word_at(*f, data) : 0;
        bool match = !(flags & (PLATFORM_FIND_CHUNK | PLATFORM_FIND_RIFF)) ||
                     (id == wanted_id && (!(flags & PLATFORM_FIND_RIFF) || form == wanted_form));
        if (match) {
            *chunk = PLATFORM_CHUNK{id, size, form, uint32_t(data), 0};
            f->position = uint32_t(has_form ? data + 4 : data);
            return PLATFORM_OK;
        }
        at = data_end + (size & 1);
    }
    return PLATFORM_E_NOT_FOUND;
}

int32_t platform_memfile_read(PLATFORM_MEMFILE file, void *out, int32_t bytes) {
    MemFile *f = find_file(file);
    if (!f || bytes < 0 || (!out && bytes > 0)) return -1;
    uint32_t n = std::min<uint32_t>(uint32_t(bytes), f->size - f->position);
    if (n > 0) std::memcpy(out, f->data + f->position, n);
    f->position += n;
    return int32_t(n);
}

int32_t platform_memfile_ascend(PLATFORM_MEMFILE file, const PLATFORM_CHUNK *chunk) {
    MemFile *f = find_file(file);
    if (!f || !chunk) return PLATFORM_E_INVALID;
    uint64_t next = uint64_t(chunk->data_offset) + chunk->size + (chunk->size & 1);
    f->position = uint32_t(std::min<uint64_t>(next, f->size));
    return PLATFORM_OK;
}

void platform_memfile_close(PLATFORM_MEMFILE file) { files().open.erase(file); }

}  // extern "C"
