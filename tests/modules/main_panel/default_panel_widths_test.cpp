// The default panel shows each main-panel face at least as wide as the artwork check read it.
#include "core/panel_config.h"
#include "main_panel/default_panel_widths.h"

#include <gtest/gtest.h>

namespace {

TEST(DefaultPanelWidths, EveryCheckedFaceIsPlacedAtLeastAsWideAsItWasChecked) {
    const host::PanelConfig panel = host::load_panel_config(PANEL_SOURCE_DIR "/panels/default.cfg");
    for (const main_panel::ShownWidth &w : main_panel::kDefaultPanelWidths) {
        SCOPED_TRACE(w.gauge);
        int placed = 0;
        for (const host::WindowConfig &window : panel.windows) {
            ASSERT_TRUE(window.background.empty()) << "a background would change the pixels per unit";
            for (const host::GaugePlacementConfig &g : window.gauges) {
                if (g.module != "Orv_Zefa_V1_0" || g.gauge != w.gauge) continue;
                ++placed;
                ASSERT_TRUE(g.width.has_value()) << "placed at its default size, line " << g.line;
                EXPECT_GE(*g.width, w.width) << "line " << g.line << " places it narrower than its face was checked at";
            }
        }
        EXPECT_GT(placed, 0) << "the default panel does not place it";
    }
}

}  // namespace
