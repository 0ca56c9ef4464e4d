// engine_thermal.h - the engine's thermal model: cylinder-head and oil temperatures from the
// heat input, the outside air, the airspeed and the cowl and oil-cooler flaps. "emi" steps it.
#pragma once

namespace main_panel {

void stepEngineThermalModel();

}  // namespace main_panel
