// option_checks.h - the checks every panel-host option value goes through besides CLI11's own.
#pragma once

#include <CLI/CLI.hpp>

namespace host {

// An empty word passes CLI11's range checks: refuses it where a value is needed.
const CLI::Validator &given_value();
// A number that is not one (nan, inf) passes CLI11's range checks: refuses it.
const CLI::Validator &finite_number();

// The one rule for option values: an option or argument that is given must be given a value.
// An empty word ("--audio-out ''") would otherwise pass for an option not given at all.
// Says which option on the error stream and returns false when one is empty.
bool refuse_empty_values(const CLI::App &app);

}  // namespace host
