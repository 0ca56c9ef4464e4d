#include "cockpit/serial_line.h"

#include <libserialport.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace host {
namespace {

constexpr int kBaud = 115200;

// Whether the descriptor's other end has gone (a USB port unplugged, a pseudo-terminal's master
// closed); asked once nothing is left to read.
bool hung_up(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

class Descriptor : public SerialLine {
public:
    long read(char *into, size_t max) override {
        const int fd = handle();
        const ssize_t n = ::read(fd, into, max);
        if (n > 0) return long(n);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return hung_up(fd) ? -1 : 0;
        return n == 0 && !hung_up(fd) ? 0 : -1;  // 0 at a hang-up, or an error: gone
    }
    bool write(const std::string &bytes) override {
        const int fd = handle();
        size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
            if (n > 0) {
                at += size_t(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            return false;
        }
        dropped_ += bytes.size() - at;
        return true;
    }
    uint64_t dropped() const override { return dropped_; }

protected:
    virtual int handle() const = 0;

private:
    uint64_t dropped_ = 0;
};

// A port libserialport knows.
class LibSerialPort : public Descriptor {
public:
    explicit LibSerialPort(sp_port *port) : port_(port) {}
    ~LibSerialPort() override {
        sp_close(port_);
        sp_free_port(port_);
    }
    int handle() const override {
        int fd = -1;
        sp_get_port_handle(port_, &fd);
        return fd;
    }

private:
    sp_port *port_;
};

// A terminal opened as it is (a pseudo-terminal).
class Terminal : public Descriptor {
public:
    explicit Terminal(int fd) : fd_(fd) {}
    ~Terminal() override { ::close(fd_); }
    int handle() const override { return fd_; }

private:
    int fd_;
};

std::string sp_error(const char *what) {
    char *message = sp_last_error_message();
    std::string text = std::string(what) + ": " + (message ? message : "failed");
    sp_free_error_message(message);
    return text;
}

std::unique_ptr<SerialLine> open_with_libserialport(const std::string &path, std::string &why) {
    sp_port *port = nullptr;
    if (sp_get_port_by_name(path.c_str(), &port) != SP_OK) return nullptr;  // not a port it knows
    if (sp_open(port, SP_MODE_READ_WRITE) != SP_OK) {
        why = sp_error("cannot open it");
        sp_free_port(port);
        return nullptr;
    }
    auto line = std::make_unique<LibSerialPort>(port);
    if (sp_set_baudrate(port, kBaud) != SP_OK || sp_set_bits(port, 8) != SP_OK || sp_set_parity(port, SP_PARITY_NONE) != SP_OK ||
        sp_set_stopbits(port, 1) != SP_OK || sp_set_flowcontrol(port, SP_FLOWCONTROL_NONE) != SP_OK) {
        why = sp_error("cannot set it to 115200 baud, 8N1");
        return nullptr;
    }
    const int fd = line->handle();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return line;
}

std::unique_ptr<SerialLine> open_terminal(const std::string &path, std::string &why) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("cannot open it: ") + std::strerror(errno);
        return nullptr;
    }
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        why = "it is not a terminal";
        ::close(fd);
        return nullptr;
    }
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B115200);
    ::cfsetospeed(&t, B115200);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~tcflag_t(CRTSCTS);
    ::tcsetattr(fd, TCSANOW, &t);
    return std::make_unique<Terminal>(fd);
}

}  // namespace

std::unique_ptr<SerialLine> open_serial_line(const std::string &path, std::string &why) {
    why.clear();
    if (auto line = open_with_libserialport(path, why)) return line;
    if (!why.empty()) return nullptr;
    return open_terminal(path, why);
}

std::vector<std::string> usb_serial_ports() {
    std::vector<std::string> paths;
    sp_port **ports = nullptr;
    if (sp_list_ports(&ports) != SP_OK) return paths;
    for (int i = 0; ports[i]; ++i)
        if (sp_get_port_transport(ports[i]) == SP_TRANSPORT_USB) paths.push_back(sp_get_port_name(ports[i]));
    sp_free_port_list(ports);
    return paths;
}

}  // namespace host
