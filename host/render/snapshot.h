// snapshot.h - a panel window as drawn, written to a PNG file.
#pragma once

#include "render/renderer.h"

#include <string>

namespace host {

// Brings window `id` up to date in `renderer` and writes it to `path`. Throws HostError when
// there is no such window, it is closed, or the file cannot be written.
void write_snapshot(Host &host, Renderer &renderer, int id, const std::string &path);

}  // namespace host
