#include "app/batch_interrupt.h"

#include <chrono>

#include "session/safe_file.h"

namespace curvessa {
namespace {

constexpr std::chrono::milliseconds kDrawingAfterInterrupt{500};

volatile std::sig_atomic_t interruptedBy = 0;
bool interruptServed = false;
std::chrono::steady_clock::time_point servedAt;

// A signal that comes while a file is written ends that write (a pipe that
// nobody empties, a lock another save holds), which is why the handler does
// not restart what it interrupts.
void noteInterrupt(int signal)
{
    interruptedBy = signal;
    stopWritesInProgress();
}

}  // namespace

InterruptAsAbort::InterruptAsAbort()
{
    interruptedBy = 0;
    interruptServed = false;
    struct sigaction action{};
    action.sa_handler = noteInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(SIGINT, &action, &oldInt_);
    ::sigaction(SIGTERM, &action, &oldTerm_);
}

InterruptAsAbort::~InterruptAsAbort()
{
    ::sigaction(SIGINT, &oldInt_, nullptr);
    ::sigaction(SIGTERM, &oldTerm_, nullptr);
}

int batchInterruptSignal() { return interruptedBy; }

void noteInterruptServed()
{
    if (interruptServed) return;
    interruptServed = true;
    servedAt = std::chrono::steady_clock::now();
}

bool interruptEndsDrawing()
{
    if (interruptedBy == 0) return false;
    return !interruptServed || std::chrono::steady_clock::now() - servedAt > kDrawingAfterInterrupt;
}

}  // namespace curvessa
