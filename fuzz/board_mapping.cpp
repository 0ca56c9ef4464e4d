// The boards' mapping file on arbitrary text, against a few controls of each kind.
#include "cockpit/board_mapping.h"
#include "core/host_error.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::vector<host::PanelControl> controls = [] {
        std::vector<host::PanelControl> c(4);
        c[0].name = "battery-breaker", c[0].kind = host::ControlKind::Toggle;
        c[1].name = "pressure-setting", c[1].kind = host::ControlKind::Knob;
        c[2].name = "throttle", c[2].kind = host::ControlKind::Lever;
        c[3].name = "starter-spin-up-the-flywheel", c[3].kind = host::ControlKind::Held;
        return c;
    }();
    try {
        host::CockpitMapping m =
            host::CockpitMapping::parse(std::string(reinterpret_cast<const char *>(data), size), "boards.map", controls, nullptr);
        for (const auto &[name, board] : m.boards)
            for (const auto &[id, out] : board.outputs) out.calibration.steps(123.4);
    } catch (const host::HostError &) {
        // refused, with a message: what the reader must do with bad input
    }
    return 0;
}
