// simulated_board.h - the example board's firmware running in simavr, its UART joined to a
// pseudo-terminal whose other end the host opens as a serial port.
//
// Everything runs on the caller's thread: run_for() runs the AVR for a while of its own time,
// passing the UART's bytes to and from the pseudo-terminal as it goes. Pins are pressed and read
// between runs: switches and the button close to ground (low is on), the encoder's two contacts
// step through their Gray code, the lever's wiper is a voltage on ADC0; the lamps are PB0 and
// PB1, and the stepper's coils on PB2..PB5 move a needle that stops at 0 and at its full travel.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

struct avr_t;

class SimulatedBoard {
public:
    static constexpr int kNeedleTravel = 945;

    // Loads the firmware; the board is "plugged in" through a new pseudo-terminal whose slave is
    // reached at `link` (a symbolic link, as udev makes them). Throws std::runtime_error.
    SimulatedBoard(const std::string &firmware, const std::string &link, int needle_starts_at = 300);
    ~SimulatedBoard();
    SimulatedBoard(const SimulatedBoard &) = delete;
    SimulatedBoard &operator=(const SimulatedBoard &) = delete;

    void run_for(double seconds);
    double seconds() const;  // the AVR's own time since it started

    void set_contact(char port, int bit, bool closed);  // a switch or button
    void turn_encoder(int detents);                     // +: clockwise; runs the AVR meanwhile
    void set_lever_millivolts(int mv);

    bool lamp(int n) const;  // 1 or 2
    int needle() const { return needle_; }

    // Unplugs it: the pseudo-terminal's master closes, the link is removed.
    void unplug();
    // Plugs it back, on a new pseudo-terminal behind the same link (the firmware starts anew).
    void plug_in();

    // What the board sent, for messages.
    const std::string &sent() const { return sent_; }

private:
    static void on_uart_byte(struct avr_irq_t *irq, uint32_t value, void *self);
    static void on_xon(struct avr_irq_t *irq, uint32_t value, void *self);
    static void on_xoff(struct avr_irq_t *irq, uint32_t value, void *self);
    static void on_port_b(struct avr_irq_t *irq, uint32_t value, void *self);
    void open_terminal();
    void pump();
    void hold_contacts();

    avr_t *avr_ = nullptr;
    std::string link_;
    int master_ = -1;
    std::map<std::pair<char, int>, bool> contacts_;
    std::deque<uint8_t> to_avr_;
    std::string from_avr_, sent_;
    bool xon_ = true;
    int needle_ = 0;
    int coil_state_ = -1;
};
