/*
 * Keeps descriptors 0 to 2 occupied from the start of a run and reports lost output at its end.
 * The closing call belongs last, because standard output is gone after it.
 */
#include "app/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace curvessa {

void occupyClosedStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open returns the lowest free descriptor, so going upwards from 0 it normally returns fd
        // itself and needs no dup2.
        const int opened = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_NOCTTY);
        if (opened < 0 || opened == fd) continue;
        ::dup2(opened, fd);
        ::close(opened);
    }
}

bool closeStandardOutput()
{
    // The stream's flush flushes the C library's buffer, so it sees the
    // error of the last write first.
    errno = 0;
    std::cout.flush();
    // The later steps set error only while it is 0, so the earliest known cause is reported.
    int error = std::cout.fail() ? errno : 0;
    bool ok = !std::cout.fail() && !std::ferror(stdout);
    if (std::fflush(stdout) != 0) {
        if (error == 0) error = errno;
        ok = false;
    }
    if (std::fclose(stdout) != 0) {
        if (error == 0) error = errno;
        ok = false;
    }
    if (ok) return true;
    std::cerr << "curvessa: cannot write to standard output";
    if (error != 0) std::cerr << ": " << std::strerror(error);
    std::cerr << '\n';
    return false;
}

}  // namespace curvessa
