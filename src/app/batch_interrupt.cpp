#include "app/batch_interrupt.h"

namespace curvessa {
namespace {

volatile std::sig_atomic_t interruptedBy = 0;
bool interruptServed = false;

void noteInterrupt(int signal) { interruptedBy = signal; }

}  // namespace

InterruptAsAbort::InterruptAsAbort()
{
    interruptedBy = 0;
    interruptServed = false;
    struct sigaction action{};
    action.sa_handler = noteInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    ::sigaction(SIGINT, &action, &oldInt_);
    ::sigaction(SIGTERM, &action, &oldTerm_);
}

InterruptAsAbort::~InterruptAsAbort()
{
    ::sigaction(SIGINT, &oldInt_, nullptr);
    ::sigaction(SIGTERM, &oldTerm_, nullptr);
}

int batchInterruptSignal() { return interruptedBy; }

void noteInterruptServed() { interruptServed = true; }

bool interruptWaiting() { return interruptedBy != 0 && !interruptServed; }

}  // namespace curvessa
