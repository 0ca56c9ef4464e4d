#include "simulated_board.h"

extern "C" {
#include <avr_adc.h>
#include <avr_ioport.h>
#include <avr_uart.h>
#include <sim_avr.h>
#include <sim_elf.h>
#include <sim_irq.h>
}

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

// The simulator library keeps what it allocates for a simulated chip (its interrupt lines, their
// names, the firmware's symbols) until the process ends; the leak checker is told so.
extern "C" const char *__lsan_default_suppressions() { return "leak:libsimavr.so\n"; }

namespace {
// The x27's six coil states on PB2..PB5, in the order that turns it clockwise.
const uint8_t kCoilStates[6] = {0x9, 0x1, 0x7, 0x6, 0xE, 0x8};
constexpr uint32_t kHz = 16000000;
}

SimulatedBoard::SimulatedBoard(const std::string &firmware, const std::string &link, int needle_starts_at)
    : link_(link), needle_(needle_starts_at) {
    elf_firmware_t f;
    std::memset(&f, 0, sizeof f);
    if (elf_read_firmware(firmware.c_str(), &f) != 0) throw std::runtime_error("cannot read the firmware " + firmware);
    std::strcpy(f.mmcu, "atmega328p");
    f.frequency = kHz;
    avr_ = avr_make_mcu_by_name(f.mmcu);
    if (!avr_) throw std::runtime_error("simavr has no atmega328p");
    avr_init(avr_);
    avr_load_firmware(avr_, &f);
    std::free(f.flash);  // copied into the simulated chip's flash
    std::free(f.eeprom);
    avr_->frequency = kHz;
    avr_->avcc = avr_->aref = 5000;
    avr_->log = 0;

    uint32_t flags = 0;
    avr_ioctl(avr_, AVR_IOCTL_UART_GET_FLAGS('0'), &flags);
    flags &= ~uint32_t(AVR_UART_FLAG_STDIO);
    avr_ioctl(avr_, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
    avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT), on_uart_byte, this);
    avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XON), on_xon, this);
    avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XOFF), on_xoff, this);
    avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ('B'), IOPORT_IRQ_PIN_ALL), on_port_b, this);
    // Every contact open: the pull-ups hold the pins high.
    for (int bit = 2; bit <= 6; ++bit) set_contact('D', bit, false);
    set_lever_millivolts(0);
    open_terminal();
}

SimulatedBoard::~SimulatedBoard() {
    unplug();
    if (avr_) {
        avr_terminate(avr_);
        std::free(avr_);
    }
}

void SimulatedBoard::open_terminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pseudo-terminal");
    const std::string slave = ::ptsname(master_);
    // Raw from the start: a terminal's echo would send the board its own lines back.
    const int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    ::close(fd);
    const std::string fresh = link_ + ".new";
    ::unlink(fresh.c_str());
    if (::symlink(slave.c_str(), fresh.c_str()) != 0 || ::rename(fresh.c_str(), link_.c_str()) != 0)
        throw std::runtime_error("cannot link " + link_ + " to " + slave);
}

void SimulatedBoard::unplug() {
    if (master_ < 0) return;
    ::close(master_);
    master_ = -1;
    ::unlink(link_.c_str());
    to_avr_.clear();
}

void SimulatedBoard::plug_in() {
    unplug();
    avr_reset(avr_);
    for (int bit = 2; bit <= 6; ++bit) set_contact('D', bit, false);
    coil_state_ = -1;
    open_terminal();
}

void SimulatedBoard::on_uart_byte(avr_irq_t *, uint32_t value, void *self) {
    auto *b = static_cast<SimulatedBoard *>(self);
    b->from_avr_ += char(value);
    if (b->sent_.size() < 65536) b->sent_ += char(value);
}
void SimulatedBoard::on_xon(avr_irq_t *, uint32_t, void *self) { static_cast<SimulatedBoard *>(self)->xon_ = true; }
void SimulatedBoard::on_xoff(avr_irq_t *, uint32_t, void *self) { static_cast<SimulatedBoard *>(self)->xon_ = false; }

void SimulatedBoard::on_port_b(avr_irq_t *, uint32_t value, void *self) {
    auto *b = static_cast<SimulatedBoard *>(self);
    const uint8_t coils = uint8_t((value >> 2) & 0xF);
    const auto *at = std::find(kCoilStates, kCoilStates + 6, coils);
    if (at == kCoilStates + 6) return;  // coils off, or between two writes
    const int state = int(at - kCoilStates);
    if (b->coil_state_ >= 0 && state != b->coil_state_) {
        const int way = (state - b->coil_state_ + 6) % 6 == 1 ? 1 : (b->coil_state_ - state + 6) % 6 == 1 ? -1 : 0;
        b->needle_ = std::clamp(b->needle_ + way, 0, kNeedleTravel);  // the stops hold it
    }
    b->coil_state_ = state;
}

void SimulatedBoard::pump() {
    if (master_ < 0) {
        from_avr_.clear();  // unplugged: nobody hears it
        return;
    }
    if (!from_avr_.empty()) {
        const ssize_t n = ::write(master_, from_avr_.data(), from_avr_.size());
        if (n > 0) from_avr_.erase(0, size_t(n));
    }
    char buffer[256];
    for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;) to_avr_.insert(to_avr_.end(), buffer, buffer + n);
    avr_irq_t *input = avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT);
    while (xon_ && !to_avr_.empty()) {
        avr_raise_irq(input, to_avr_.front());
        to_avr_.pop_front();
    }
}

void SimulatedBoard::run_for(double seconds) {
    const avr_cycle_count_t end = avr_->cycle + avr_cycle_count_t(seconds * kHz);
    avr_cycle_count_t next_pump = avr_->cycle;
    while (avr_->cycle < end) {
        const int state = avr_run(avr_);
        if (state == cpu_Done || state == cpu_Crashed) throw std::runtime_error("the board's firmware stopped");
        if (avr_->cycle >= next_pump) {
            hold_contacts();
            pump();
            next_pump = avr_->cycle + kHz / 2000;  // every half millisecond: four bytes' time at 115200 baud
        }
    }
    pump();
}

double SimulatedBoard::seconds() const { return double(avr_->cycle) / kHz; }

void SimulatedBoard::set_contact(char port, int bit, bool closed) {
    contacts_[{port, bit}] = closed;
    avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ(port), bit), closed ? 0 : 1);
}

void SimulatedBoard::hold_contacts() {
    // A closed contact holds its pin low whatever the firmware writes to the port (its pull-ups).
    for (const auto &[pin, closed] : contacts_)
        avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_IOPORT_GETIRQ(pin.first), pin.second), closed ? 0 : 1);
}

void SimulatedBoard::turn_encoder(int detents) {
    // Pin levels (A on PD5, B on PD6; high while a contact is open) through a detent from rest:
    // clockwise A falls first, the other way B does.
    static const int kClockwise[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    static const int kAnticlockwise[4][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    for (int d = 0; d < std::abs(detents); ++d)
        for (const auto &levels : detents > 0 ? kClockwise : kAnticlockwise) {
            set_contact('D', 5, levels[0] == 0);
            set_contact('D', 6, levels[1] == 0);
            run_for(0.003);
        }
}

void SimulatedBoard::set_lever_millivolts(int mv) {
    avr_raise_irq(avr_io_getirq(avr_, AVR_IOCTL_ADC_GETIRQ, ADC_IRQ_ADC0), uint32_t(mv));
}

bool SimulatedBoard::lamp(int n) const { return (avr_->data[0x25] >> (n - 1)) & 1; }  // PORTB
