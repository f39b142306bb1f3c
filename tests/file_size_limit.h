#pragma once
// A file-size limit (what "ulimit -f" sets) for the length of one scope. The
// signal that the limit sends is ignored meanwhile, as the program ignores it,
// so a write past the limit fails with EFBIG instead of ending the test.

#include <sys/resource.h>

#include <csignal>

namespace curvessa {

class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tight = old_;
        tight.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &tight) == 0;
    }
    ~ScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

    bool set() const { return set_; }

private:
    struct rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool set_ = false;
};

}  // namespace curvessa
