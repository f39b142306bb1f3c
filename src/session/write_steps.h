#pragma once
// The steps every safe write is made of (session/safe_file.h): an owned
// descriptor, checked writes that a stop request ends, the room check, the
// lock and the folder sync.

#include <sys/stat.h>

#include <csignal>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "session/safe_file.h"

namespace curvessa {

// An open file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes it now: 0, or the errno of a failed close (a write lost late).
    int close();

private:
    int fd_;
};

// Whether stopWritesInProgress was called since this write began, or an
// earlier write was ended by it.
class StopCheck {
public:
    explicit StopCheck(bool active = true);
    bool requested() const;

private:
    bool active_;
    std::sig_atomic_t seen_;
};

// A write was ended by a stop request: every later one is ended at once.
void noteWriteStopped();

// A stop check that never stops: for putting old contents back.
const StopCheck& neverStop();

// The target was replaced while the write waited for its lock.
constexpr int kTargetMoved = -1;

std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);

// The stage hook's answer (0 without a hook).
int atStage(WriteStage stage);

// Writes all of contents from the descriptor's position; EINTR when a stop
// is requested before the end.
int writeAll(int fd, std::string_view contents, const StopCheck& stop);

// Room for size bytes, asked for before a byte is written.
int reserve(int fd, std::size_t size);

// The descriptor's file locked for this process's write, waiting for another
// save's lock (EINTR when a stop is requested meanwhile). A file system
// without locks is written without one.
int lockWaiting(int fd, const StopCheck& stop);

// Whether path still names the file described by info.
bool stillNamed(const std::string& path, const struct stat& info);

// Syncs a folder after a change of its names.
int syncFolder(const std::string& folder);

}  // namespace curvessa
