#include "core/crash_report.h"

#include "framework/gauge_declarations.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace host {
namespace {

// Read by the signal handler, which runs on the thread that faulted: what runs there, and where
// to jump back to if a recovery is armed. Per thread, so that a fault on another thread (the web
// server's) never names the panel thread's gauge.
thread_local CallbackSite g_site;
thread_local sigjmp_buf *g_recovery = nullptr;
thread_local CallbackSite g_crashed;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The handlers there were before ours (the default, or a sanitizer's): a crash is theirs after our line.
struct sigaction g_previous[sizeof kFatalSignals / sizeof kFatalSignals[0]];

const char *signal_words(int signal) {
    switch (signal) {
    case SIGSEGV: return "segmentation fault: a bad pointer";
    case SIGBUS: return "bus error: a bad address";
    case SIGFPE: return "arithmetic fault: a whole-number division by zero";
    case SIGILL: return "illegal instruction";
    case SIGABRT: return "aborted";
    default: return "fatal signal";
    }
}

// Appends to a fixed buffer without allocating, as a signal handler must.
struct Line {
    char text[512];
    size_t length = 0;
    void add(const char *s) {
        for (; s && *s && length < sizeof text - 1; ++s) text[length++] = *s;
    }
    void add(int n) {
        char digits[12];
        int i = 0;
        unsigned v = n < 0 ? 0u - unsigned(n) : unsigned(n);
        do digits[i++] = char('0' + v % 10); while ((v /= 10) && i < 11);
        if (n < 0) add("-");
        while (i > 0 && length < sizeof text - 1) text[length++] = digits[--i];
    }
};

void describe(Line &line, const CallbackSite &site) {
    if (site.module) {
        line.add(site.module);
        line.add(" crashed (");
        line.add(signal_words(site.signal));
        line.add(")");
        if (site.gauge) {
            line.add(": gauge ");
            line.add(site.gauge);
        }
        if (site.element >= 0) {
            line.add(", element ");
            line.add(site.element);
            line.add(" (");
            line.add(site.element_kind);
            line.add(")");
        }
        line.add(site.gauge ? ", its " : ": its ");
        line.add(site.callback);
    } else {
        line.add("crashed (");
        line.add(signal_words(site.signal));
        line.add("), outside the modules' code");
    }
}

void on_fatal_signal(int signal) {
    CallbackSite site = g_site;
    site.signal = signal;
    const bool recovering = g_recovery && site.module;
    Line line;
    line.add("panel-host: ");
    describe(line, site);
    line.add(recovering ? "; the host goes on without it\n" : "\n");
    ssize_t ignored = write(STDERR_FILENO, line.text, line.length);
    (void)ignored;
    if (recovering) {
        g_crashed = site;
        g_site = {};
        siglongjmp(*g_recovery, 1);
    }
    // Ends as the signal would have: the handler before ours takes it again on return (the
    // faulting instruction runs again), or when raised anew.
    for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
        if (kFatalSignals[i] == signal) sigaction(signal, &g_previous[i], nullptr);
    if (signal == SIGABRT) std::raise(signal);
}

}  // namespace

RunningCallback::RunningCallback(const char *module, const char *gauge, const char *callback) : previous_(g_site) {
    g_site = {module, gauge, -1, nullptr, callback};
}

RunningCallback::~RunningCallback() { g_site = previous_; }

void RunningCallback::now(const char *callback, int element, const char *element_kind) {
    g_site.callback = callback;
    g_site.element = element;
    g_site.element_kind = element_kind;
}

CallbackSite running_callback() { return g_site; }


void install_crash_report() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Its own stack, so that a stack overflow in a module can still be reported.
    static char alternate[64 * 1024];
    stack_t stack{};
    stack.ss_sp = alternate;
    stack.ss_size = sizeof alternate;
    sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_handler = on_fatal_signal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
        sigaction(kFatalSignals[i], &action, &g_previous[i]);
}

std::string crash_description(const CallbackSite &site) {
    Line line;
    describe(line, site);
    return std::string(line.text, line.length);
}

CrashRecovery::Armed::Armed() { g_recovery = &point; }
CrashRecovery::Armed::~Armed() { g_recovery = nullptr; }

CallbackSite CrashRecovery::last_crash() { return g_crashed; }

}  // namespace host
