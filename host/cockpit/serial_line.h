// serial_line.h - a board's serial port, opened for lines at 115200 baud, 8 data bits, no
// parity, one stop bit, no flow control.
//
// USB serial ports are found and opened through libserialport; a terminal it does not know (a
// pseudo-terminal standing in for a board in tests, a bridge to one elsewhere) is opened as a
// plain terminal. Reading and writing never wait: what a full port cannot take is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

class SerialLine {
public:
    virtual ~SerialLine() = default;
    // Reads what is waiting, at most `max` bytes: the count, 0 when nothing waits, -1 when the
    // port is gone (unplugged, hung up).
    virtual long read(char *into, size_t max) = 0;
    // Writes what the port takes now; false when the port is gone.
    virtual bool write(const std::string &bytes) = 0;
    // Bytes that a full port could not take, so far.
    virtual uint64_t dropped() const = 0;
};

// The port at `path`, or nullptr with `why` saying what went wrong.
std::unique_ptr<SerialLine> open_serial_line(const std::string &path, std::string &why);

// The USB serial ports plugged in now (libserialport's list), by path.
std::vector<std::string> usb_serial_ports();

}  // namespace host
