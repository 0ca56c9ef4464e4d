// option_help.h - the help every command prints, in the host's own words: each option with the
// kind of value it takes (FILE, N, ADDR:PORT, ...) and its default in its description, with no
// type names or range notation of the command-line library.
#pragma once

#include <CLI/CLI.hpp>

namespace host {

// Gives every option of `app` and of its commands its value's name and its default in words.
void plain_option_help(CLI::App &app);

}  // namespace host
