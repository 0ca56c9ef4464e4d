// host_error.h - the one error type of the host: a message a person can act on.
#pragma once

#include <stdexcept>
#include <string>

namespace host {

struct HostError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace host
