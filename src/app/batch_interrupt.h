#pragma once
// SIGINT and SIGTERM in the batch mode act as the ABORT button: the handler
// only notes the signal, and the batch run's message pumps turn it into an
// abort of the work in progress and of what is still to come. The files
// asked for are still written. A second signal ends the run at once.

#include <csignal>

namespace curvessa {

// Notes SIGINT and SIGTERM for its lifetime; the handlers before it are put
// back afterwards.
class InterruptAsAbort {
public:
    InterruptAsAbort();
    ~InterruptAsAbort();
    InterruptAsAbort(const InterruptAsAbort&) = delete;
    InterruptAsAbort& operator=(const InterruptAsAbort&) = delete;

private:
    struct sigaction oldInt_{};
    struct sigaction oldTerm_{};
};

// The signal noted since the latest InterruptAsAbort was made; 0 for none.
int batchInterruptSignal();

// A graph stopped for the signal noted.
void noteInterruptServed();

// Whether a picture drawn from the traces (an export, a printed strip) is
// to stop where it is: at once when the signal came while nothing was
// graphed, or half a second after a graph stopped for it, so that the files
// hold what was drawn within a second of the signal, however large the
// traces grew before it.
bool interruptEndsDrawing();

}  // namespace curvessa
