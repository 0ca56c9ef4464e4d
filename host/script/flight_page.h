// flight_page.h - one HTML page of a headless run (panel-host run --report): the summary, a plot
// of airspeed, height, revs and vertical speed over the run (inline SVG, with the phase notes
// marked), and the snapshots in order beside the phase note each was taken in. Plain HTML that
// any browser opens from the folder, nothing to build or fetch.
//
// Each picture marks itself when it has loaded (data-loaded="yes", or "broken"), and the page's
// body counts them (data-pictures-loaded), so a browser can tell that every picture is there.
#pragma once

#include "script/flight_record.h"

#include <string>

namespace host {

// The page's text; `title` names the run (its script or panel).
std::string flight_page(const FlightRecord &record, const FlightSummary &summary, const std::string &title);

}  // namespace host
