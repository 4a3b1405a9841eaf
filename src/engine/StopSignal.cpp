#include "engine/StopSignal.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace eng {

namespace {

// Only what a signal handler may touch: flags and a line made before any signal comes.
volatile std::sig_atomic_t stops = 0;
volatile std::sig_atomic_t firstSignal = 0;
volatile std::sig_atomic_t acknowledged = 0;
unsigned grace = StopSignal::kDefaultGraceSeconds;
char hungLine[160];
std::size_t hungLength = 0;
bool installed = false;

constexpr char kSecondLine[] = "lapak: a second stop signal: ended without saving (the save on disk is the last one written)\n";

void say(const char* text, std::size_t length) {
    // Nothing to do when stderr is gone; the exit code still tells.
    const ssize_t n = ::write(STDERR_FILENO, text, length);
    (void)n;
}

extern "C" void onStop(int sig) {
    if (stops > 0) {
        say(kSecondLine, sizeof kSecondLine - 1);
        ::_exit(128 + sig);
    }
    stops = 1;
    firstSignal = sig;
    if (grace > 0) ::alarm(grace);
}

// The grace ran out and the frame loop never came back to see the stop.
extern "C" void onWatchdog(int) {
    if (acknowledged) return;
    say(hungLine, hungLength);
    ::_exit(128 + firstSignal);
}

void handle(int sig, void (*f)(int)) {
    struct sigaction sa {};
    sa.sa_handler = f;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(sig, &sa, nullptr);
}

}  // namespace

void StopSignal::install(unsigned graceSeconds) {
    grace = graceSeconds;
    const int n = std::snprintf(hungLine, sizeof hungLine,
                                "lapak: the frame did not return within %u s of the stop signal: ended without saving "
                                "(the save on disk is the last one written)\n",
                                graceSeconds);
    hungLength = n > 0 ? std::min(static_cast<std::size_t>(n), sizeof hungLine - 1) : 0;
    if (installed) return;
    installed = true;
    handle(SIGALRM, onWatchdog);
    handle(SIGTERM, onStop);
    handle(SIGINT, onStop);
}

bool StopSignal::asked() { return stops > 0; }

void StopSignal::acknowledge() {
    acknowledged = 1;
    ::alarm(0);
}

}  // namespace eng
