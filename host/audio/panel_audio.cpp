#include "audio/panel_audio.h"

#include "audio/engine_sound.h"
#include "audio/sound_trace.h"
#include "core/tokens.h"
#include "platform/host_only/sound_host.h"

namespace host {
namespace {

// The tokens the engine and the wind are heard from, whichever model writes them.
using token::kEngineRpm;
using token::kIndicatedAirspeed;  // knots
using token::kManifoldPressure;   // psf
constexpr double kMillimetresPerPsf = 0.359144;

void trace_sound_call(const PLATFORM_SOUND_CALL *call, void *trace) {
    for (const std::string &line : sound_trace_lines(*call)) static_cast<Trace *>(trace)->sound(line);
}

class PanelAudio final : public HostExtension {
public:
    explicit PanelAudio(Host &host) : host_(host) {
        platform_sound_set_observer(trace_sound_call, &host.trace());
        mixer.add_source(&engine_);
    }
    // The platform has one observer per process: only the host the modules reach clears it.
    ~PanelAudio() override {
        if (Host::active() == &host_) platform_sound_set_observer(nullptr, nullptr);
    }
    void frame_done() override {
        const TokenStore &t = host_.tokens();
        engine_.set_inputs({t.get(kEngineRpm), t.get(kManifoldPressure) * kMillimetresPerPsf, t.get(kIndicatedAirspeed)});
        mixer.mix_frame();
    }

    Mixer mixer;

private:
    Host &host_;
    EngineAirSound engine_;
};

}  // namespace

Mixer &attach_audio(Host &host) { return host.attach(std::make_unique<PanelAudio>(host)).mixer; }

}  // namespace host
