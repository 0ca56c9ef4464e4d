/* An example cockpit board for an ATmega328P at 16 MHz (an Arduino Uno): two switches, a push
 * button, a rotary encoder, a lever (a potentiometer), two lamps and an x27-type stepper needle,
 * speaking the host's board protocol, version 1, at 115200 baud. Wiring: README.md.
 *
 * A timer ticks every millisecond: the inputs are read (switches and the button debounced over
 * 8 ms, the encoder decoded from its two contacts, the lever read every 20 ms), the needle takes
 * one step towards where the host wants it, and what changed is sent. The receive interrupt
 * gathers the host's bytes; whole lines are acted on in the main loop. */
#include <avr/interrupt.h>
#include <avr/io.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#define BOARD_NAME "example-board"
#define NEEDLE_STEPS 945 /* an x27.168: 315 degrees, 3 steps a degree */

/* ---- Serial line: 115200 baud, 8N1, double speed (2.1 % off at 16 MHz). */
#define RX_SIZE 64
static volatile uint8_t rx_buffer[RX_SIZE];
static volatile uint8_t rx_head, rx_tail;

ISR(USART_RX_vect) {
    uint8_t byte = UDR0;
    uint8_t next = (uint8_t)((rx_head + 1) % RX_SIZE);
    if (next != rx_tail) {  /* full: the byte is lost, and so is its line (the host repeats) */
        rx_buffer[rx_head] = byte;
        rx_head = next;
    }
}

static void serial_start(void) {
    UCSR0A = _BV(U2X0);
    UBRR0 = 16;
    UCSR0B = _BV(RXEN0) | _BV(TXEN0) | _BV(RXCIE0);
    UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);
}

static void put(char c) {
    while (!(UCSR0A & _BV(UDRE0))) {}
    UDR0 = (uint8_t)c;
}

static void put_text(const char *text) {
    while (*text) put(*text++);
}

static void put_number(long value) {
    char digits[12];
    ltoa(value, digits, 10);
    put_text(digits);
}

/* "WORD ID VALUE\n" */
static void report(const char *word, const char *id, long value) {
    put_text(word);
    put(' ');
    put_text(id);
    put(' ');
    if (word[0] == 'E' && value > 0) put('+');
    put_number(value);
    put('\n');
}

/* ---- Inputs. Switches and the button close to ground on pins with pull-ups: low is on. */
struct contact {
    volatile uint8_t *pin;
    uint8_t bit;
    const char *id;
    uint8_t on, count;  /* the debounced position; ticks the pin has read otherwise */
};
static struct contact contacts[] = {
    {&PIND, PD2, "SW1", 0, 0},
    {&PIND, PD3, "SW2", 0, 0},
    {&PIND, PD4, "BTN1", 0, 0},
};
#define CONTACTS (sizeof contacts / sizeof contacts[0])

static uint8_t contact_closed(const struct contact *c) { return !(*c->pin & _BV(c->bit)); }

/* The encoder on PD5 (A) and PD6 (B): quarter steps from the Gray code, four a detent. */
static uint8_t encoder_last;
static int8_t encoder_quarters;
static uint8_t encoder_read(void) { return (uint8_t)(((PIND >> PD5) & 1) << 1 | ((PIND >> PD6) & 1)); }

static int encoder_turned(void) {
    static const int8_t table[16] = {0, -1, 1, 0, 1, 0, 0, -1, -1, 0, 0, 1, 0, 1, -1, 0};
    uint8_t now = encoder_read();
    encoder_quarters += table[(encoder_last << 2) | now];
    encoder_last = now;
    if (encoder_quarters >= 4) {
        encoder_quarters -= 4;
        return 1;
    }
    if (encoder_quarters <= -4) {
        encoder_quarters += 4;
        return -1;
    }
    return 0;
}

/* The lever: a potentiometer between 5 V and ground, its wiper on ADC0 (PC0). */
static int lever_sent = -100;
static uint16_t adc_read(void) {
    ADCSRA |= _BV(ADSC);
    while (ADCSRA & _BV(ADSC)) {}
    return ADC;
}

/* ---- Outputs: lamps on PB0 and PB1, the stepper's four coil pins on PB2..PB5. */
/* The x27's six-state drive: each state differs from the next in one coil's current. */
static const uint8_t coil_states[6] = {0x9, 0x1, 0x7, 0x6, 0xE, 0x8};
static int needle_at, needle_wanted;
static uint8_t coil_state;

static void coils(uint8_t state) { PORTB = (uint8_t)((PORTB & 0xC3) | (coil_states[state] << 2)); }

static void needle_step(int way) {
    coil_state = (uint8_t)((coil_state + (way > 0 ? 1 : 5)) % 6);
    coils(coil_state);
    needle_at += way;
}

/* ---- The host's lines. */
static void announce(void) {
    put_text("HELLO 1 " BOARD_NAME "\n"
             "IN SW1 switch\nIN SW2 switch\nIN BTN1 button\nIN ENC1 encoder\nIN LEV1 lever 1023\n"
             "OUT LAMP1 lamp\nOUT LAMP2 lamp\nOUT GAUGE1 stepper 945\nREADY\n");
    for (uint8_t i = 0; i < CONTACTS; ++i) report("S", contacts[i].id, contacts[i].on);
    lever_sent = (int)adc_read();
    report("A", "LEV1", lever_sent);
}

static char line[40];
static uint8_t line_length, line_dropped;

static void act_on_line(void) {
    char *id = strchr(line, ' ');
    char *value = id ? strchr(id + 1, ' ') : 0;
    if (strcmp(line, "HELLO?") == 0) {
        announce();
        return;
    }
    if (line[0] == 'E' && strncmp(line, "ERR", 3) == 0) return;  /* the host did not like a line of ours */
    if (!value) {
        put_text("ERR not understood\n");
        return;
    }
    *id++ = 0;
    *value++ = 0;
    long number = atol(value);
    if (strcmp(line, "L") == 0 && strcmp(id, "LAMP1") == 0) {
        if (number) PORTB |= _BV(PB0);
        else PORTB &= (uint8_t)~_BV(PB0);
    } else if (strcmp(line, "L") == 0 && strcmp(id, "LAMP2") == 0) {
        if (number) PORTB |= _BV(PB1);
        else PORTB &= (uint8_t)~_BV(PB1);
    } else if (strcmp(line, "G") == 0 && strcmp(id, "GAUGE1") == 0) {
        needle_wanted = number < 0 ? 0 : number > NEEDLE_STEPS ? NEEDLE_STEPS : (int)number;
    } else {
        put_text("ERR no such output\n");
    }
}

static void read_host(void) {
    while (rx_tail != rx_head) {
        char c = (char)rx_buffer[rx_tail];
        rx_tail = (uint8_t)((rx_tail + 1) % RX_SIZE);
        if (c == '\r') continue;
        if (c == '\n') {
            line[line_length] = 0;
            if (!line_dropped && line_length) act_on_line();
            line_length = 0;
            line_dropped = 0;
        } else if (line_length < sizeof line - 1) {
            line[line_length++] = c;
        } else {
            line_dropped = 1;  /* too long for any line of ours */
        }
    }
}

/* ---- The millisecond. */
static volatile uint8_t ticks;
ISR(TIMER0_COMPA_vect) { ++ticks; }

int main(void) {
    DDRB = 0x3F;                                      /* lamps and coils */
    PORTD |= _BV(PD2) | _BV(PD3) | _BV(PD4) | _BV(PD5) | _BV(PD6);  /* pull-ups */
    ADMUX = _BV(REFS0);                               /* ADC0 against AVcc */
    ADCSRA = _BV(ADEN) | _BV(ADPS2) | _BV(ADPS1) | _BV(ADPS0);
    TCCR0A = _BV(WGM01);                              /* 1 kHz: 16 MHz / 64 / 250 */
    OCR0A = 249;
    TCCR0B = _BV(CS01) | _BV(CS00);
    TIMSK0 = _BV(OCIE0A);
    serial_start();
    for (uint8_t i = 0; i < CONTACTS; ++i) contacts[i].on = contact_closed(&contacts[i]);
    encoder_last = encoder_read();
    /* The needle to its zero stop: a full sweep back, whatever it showed. */
    needle_at = NEEDLE_STEPS;
    needle_wanted = 0;
    sei();
    announce();
    uint8_t seen = 0, lever_wait = 0;
    for (;;) {
        read_host();
        if (ticks == seen) continue;
        seen = ticks;
        for (uint8_t i = 0; i < CONTACTS; ++i) {
            struct contact *c = &contacts[i];
            if (contact_closed(c) == c->on) c->count = 0;
            else if (++c->count >= 8) {
                c->on = !c->on;
                c->count = 0;
                report("S", c->id, c->on);
            }
        }
        int turned = encoder_turned();
        if (turned) report("E", "ENC1", turned);
        if (++lever_wait >= 20) {
            lever_wait = 0;
            int level = (int)adc_read();
            if (abs(level - lever_sent) >= 4) {  /* a little hysteresis: a wiper's noise is not a move */
                lever_sent = level;
                report("A", "LEV1", level);
            }
        }
        if (needle_at != needle_wanted) needle_step(needle_wanted > needle_at ? 1 : -1);
    }
}
