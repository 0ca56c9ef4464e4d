// property_messages.h - the JSON text of FlightGear's property WebSocket (/PropertyListener of
// its web server, `fgfs --httpd=PORT`), both ways.
//
// The panel asks with one object a message: {"command":"get"|"addListener","nodes":[PATHS]} or
// {"command":"set","node":PATH,"value":NUMBER|true|false}. FlightGear answers each node of a
// get, and each change of a listened node, with one object a message:
//   {"path":"/engines/engine/rpm","name":"rpm","value":2066.889,"type":"double","index":0,
//    "ts":138.458,"nChildren":0}
// "value" is a JSON number or true/false (FlightGear 2020.3; earlier versions wrote every value
// as a string, "2066.889" or "true", which is read the same), absent for a node without one;
// "ts" is FlightGear's /sim/time/elapsed-sec when it wrote the message. The path comes back with
// every "[0]" left out (tank[0] is tank, tank[1] stays). A node FlightGear does not have gets no
// answer to a get, and a set of it does nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

struct PropertyMessage {
    std::string path;              // as FlightGear wrote it
    std::optional<double> value;   // a number, true 1, false 0; none when the node has no value
    bool is_bool = false;          // FlightGear's type: "bool"
    std::optional<double> ts;      // FlightGear's elapsed seconds when it wrote this
};

enum class MessageFault { NotJson, NoPath, NotANumber, NotAsked, kCount };
const char *fault_name(MessageFault fault);

// Reads one message FlightGear sent; the fault when it is not one: not one flat JSON object
// (nested objects or arrays, trailing bytes, bad escapes), no "path" string, or a value that is
// not a finite number, a boolean or a string holding one.
std::optional<PropertyMessage> read_property_message(const std::string &text, MessageFault &fault);

// A property's path as FlightGear writes it back: each "[0]" left out.
std::string canonical_path(const std::string &path);

std::string get_request(const std::vector<std::string> &paths);
std::string listen_request(const std::vector<std::string> &paths);
// `as_bool`: written true or false (the node's type is bool), else as a number.
std::string set_request(const std::string &path, double value, bool as_bool);

}  // namespace host
