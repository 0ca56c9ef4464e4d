// board_mapping.h - the mapping file: which board input moves which panel control, and which
// panel lamp or needle each board output shows. One setting a line, '#' to the end of a line a
// comment:
//
//   port /dev/serial/by-id/usb-my-board      also look for boards on this port (USB serial ports
//                                            are always looked at); a path or a symbolic link
//   board example-board                      the lines below are this board's (by its announced name)
//   SW1 = battery-breaker                    an input: the control it moves (panel-host controls)
//   LEV1 = throttle reversed                 a lever input the other way round
//   LAMP1 = lamp Generator                   a lamp: lit while the gauge's first icon shows a picture
//   LAMP2 = lamp PO_500_ErorLight 1          ... or that of its element 1 (the script's INDEX)
//   GAUGE1 = needle AirSpeed 1 zero 202 steps-per-degree 3 range 315
//                                            a stepper or meter: the gauge's first needle, whose
//                                            angle (degrees clockwise from 3 o'clock, as scripts
//                                            print it) at the motor's zero stop is 202; steps =
//                                            (angle - zero) x steps-per-degree, held within 0 and
//                                            range degrees
//
// A bad line throws HostError "FILE:LINE: what was wrong" and nothing of the file is used.
#pragma once

#include "cockpit/panel_control_list.h"

#include <map>
#include <string>
#include <vector>

namespace host {

struct NeedleCalibration {
    double zero = 0;             // the needle's angle at the zero stop
    double steps_per_degree = 1;
    double range = 360;          // degrees the motor turns from its zero stop
    // Steps from the zero stop for a needle at `angle`, within 0 and range (a needle past the
    // range stops at the nearer end).
    long steps(double angle) const;
};

struct BoardOutputMapping {
    enum Kind { Lamp, Needle } kind = Lamp;
    std::string gauge;
    int element = -1;            // Lamp: element index, -1 the first icon; Needle: element index
    int needle = 1;              // Needle: the gauge's Nth needle when element is -1
    NeedleCalibration calibration;
    int line = 0;
};

struct BoardInputMapping {
    std::string control;
    bool reversed = false;       // a lever from MAX to 0, a switch on when open, an encoder turned round
    int line = 0;
};

struct BoardMapping {
    std::map<std::string, BoardInputMapping> inputs;    // by the board's id
    std::map<std::string, BoardOutputMapping> outputs;
    int line = 0;                // its "board" line
};

struct CockpitMapping {
    std::string path;
    std::vector<std::string> ports;
    std::map<std::string, BoardMapping> boards;          // by announced name

    // Reads `path`; every control named must be one of `controls`, every gauge one `host` places.
    static CockpitMapping load(const std::string &path, const std::vector<PanelControl> &controls, Host &host);
    // From text, `path` naming it in messages (fuzzing, tests).
    static CockpitMapping parse(const std::string &text, const std::string &path, const std::vector<PanelControl> &controls,
                                Host *host);
    // Where the viewer and serve look when given no --boards: $XDG_CONFIG_HOME/panel-host/boards
    // (~/.config when unset).
    static std::string default_path();
};

}  // namespace host
