#include "rules/posix/SignalGuard.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace rules {

namespace {

constexpr int kEnding[] = {SIGINT, SIGTERM, SIGHUP};

// A handler may only read what is complete: a slot's path is written before the slot is
// marked used, and the slot is marked free before it is written again. A save marks its copy
// and at most one backup at a time; a few saves may run on threads of their own.
struct Slot {
    std::atomic<bool> used{false};
    char path[4096] = {};
};
std::array<Slot, 8> slots;

struct Previous {
    struct sigaction action {};
    bool taken = false;
};
std::array<Previous, 3> previousEnding;
Previous previousFileSize;
std::mutex marking;  // over marked, the slots' claims and the handlers' installation
int marked = 0;

extern "C" void removeMarkedAndEnd(int signal) {
    for (Slot& slot : slots) {
        if (slot.used.load()) {
            ::unlink(slot.path);
        }
    }
    // Ended as the signal ends a process, so that the exit status tells the signal.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

// Takes over a signal only while its handling is the default.
void takeOver(int signal, void (*handler)(int), Previous& previous) {
    struct sigaction now {};
    if (::sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL ||
        (now.sa_flags & SA_SIGINFO) != 0) {
        previous.taken = false;
        return;
    }
    struct sigaction ours {};
    ours.sa_handler = handler;
    sigemptyset(&ours.sa_mask);
    for (const int other : kEnding) {
        sigaddset(&ours.sa_mask, other);
    }
    previous.action = now;
    previous.taken = ::sigaction(signal, &ours, nullptr) == 0;
}

void giveBack(int signal, Previous& previous) {
    if (previous.taken) {
        ::sigaction(signal, &previous.action, nullptr);
        previous.taken = false;
    }
}

}  // namespace

void RemoveOnSignal::mark(const std::filesystem::path& path) {
    release();
    const std::string& name = path.native();
    if (name.size() >= sizeof slots[0].path) {
        return;
    }
    const std::lock_guard<std::mutex> lock(marking);
    for (int i = 0; i < int(slots.size()); ++i) {
        Slot& slot = slots[std::size_t(i)];
        if (slot.used.load()) {
            continue;
        }
        std::memcpy(slot.path, name.c_str(), name.size() + 1);
        slot.used.store(true);
        slot_ = i;
        if (marked++ == 0) {
            for (std::size_t s = 0; s < std::size(kEnding); ++s) {
                takeOver(kEnding[s], removeMarkedAndEnd, previousEnding[s]);
            }
            takeOver(SIGXFSZ, SIG_IGN, previousFileSize);
        }
        return;
    }
}

void RemoveOnSignal::release() {
    if (slot_ < 0) {
        return;
    }
    const std::lock_guard<std::mutex> lock(marking);
    slots[std::size_t(slot_)].used.store(false);
    slot_ = -1;
    if (--marked == 0) {
        for (std::size_t s = 0; s < std::size(kEnding); ++s) {
            giveBack(kEnding[s], previousEnding[s]);
        }
        giveBack(SIGXFSZ, previousFileSize);
    }
}

}  // namespace rules
