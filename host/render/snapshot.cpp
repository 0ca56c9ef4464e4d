/*
 * Checks that the window exists and is open, then renders it and saves its whole framebuffer,
 * whatever the damage.
 */
#include "render/snapshot.h"

#include "core/host_error.h"
#include "render/png_file.h"

namespace host {

void write_snapshot(Host &host, Renderer &renderer, int id, const std::string &path) {
    PanelWindow *window = host.window(id);
    if (!window) throw HostError("there is no panel window " + std::to_string(id));
    if (!window->open) throw HostError("panel window " + std::to_string(id) + " is closed: nothing is drawn");
    renderer.render(*window);
    // Fetched after render(), which may resize the framebuffer and so change the pointer and size.
    WindowRenderer &drawn = renderer.window(id);
    write_png(path, drawn.pixels(), drawn.width(), drawn.height());
}

}  // namespace host
