// panel_audio.h - the sound of one host: its mixer, and the sound lines of its trace.
#pragma once

#include "core/host.h"
#include "audio/mixer.h"

namespace host {

// Attaches the mixer and the sound trace to `host`: from now on every frame mixes 1/18 s of
// the playing sounds, and every sound call a module makes prints its line on the host's trace.
// The host owns them; the mixer returned lives as long as the host.
Mixer &attach_audio(Host &host);

}  // namespace host
