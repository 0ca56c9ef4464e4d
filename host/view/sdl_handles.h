// sdl_handles.h - owners of the viewer's SDL objects, each released when its owner goes.
//
// A texture belongs to the renderer it was made for and a renderer to its window: SDL frees a
// renderer's textures with it, so a texture kept past its renderer would be released twice.
// Keep the owners in that order (window, renderer, textures: members go in reverse), and all of
// them after the SdlSubsystem (sdl_subsystem.h) that holds SDL's video.
#pragma once

#include <SDL.h>

#include <memory>

namespace host {

struct SdlRelease {
    void operator()(SDL_Window *window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer *renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture *texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Cursor *cursor) const { SDL_FreeCursor(cursor); }
    void operator()(SDL_Surface *surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_Joystick *joystick) const { SDL_JoystickClose(joystick); }
};
using SdlWindow = std::unique_ptr<SDL_Window, SdlRelease>;
using SdlRenderer = std::unique_ptr<SDL_Renderer, SdlRelease>;
using SdlTexture = std::unique_ptr<SDL_Texture, SdlRelease>;
using SdlCursor = std::unique_ptr<SDL_Cursor, SdlRelease>;
using SdlSurface = std::unique_ptr<SDL_Surface, SdlRelease>;
using SdlJoystick = std::unique_ptr<SDL_Joystick, SdlRelease>;

}  // namespace host
