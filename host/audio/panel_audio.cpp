#include "panel_audio.h"

#include "sound_host.h"
#include "sound_trace.h"

namespace host {
namespace {

void trace_sound_call(const PLATFORM_SOUND_CALL *call, void *trace) {
    for (const std::string &line : sound_trace_lines(*call)) static_cast<Trace *>(trace)->sound(line);
}

class PanelAudio final : public HostExtension {
public:
    explicit PanelAudio(Host &host) : host_(host) { platform_sound_set_observer(trace_sound_call, &host.trace()); }
    // The platform has one observer per process: only the host the modules reach clears it.
    ~PanelAudio() override {
        if (Host::active() == &host_) platform_sound_set_observer(nullptr, nullptr);
    }
    void frame_done() override { mixer.mix_frame(); }

    Mixer mixer;

private:
    Host &host_;
};

}  // namespace

Mixer &attach_audio(Host &host) { return host.attach(std::make_unique<PanelAudio>(host)).mixer; }

}  // namespace host
