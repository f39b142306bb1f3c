/*
 * Makes the temporary files that replacing saves write to, and clears away those whose save has
 * died. A lock tells the two apart: a running save holds one on its temporary, and the system
 * drops it when the process ends. makeTemporary and removeStaleTemporaries may run at once in
 * different processes, so the maker checks after locking that its file still has a name.
 */
#include "session/stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace curvessa {
namespace {

constexpr std::string_view kMark = ".curvessa-";
constexpr std::size_t kRandomLetters = 6;
// A long name is cut so that the temporary name stays legal.
constexpr std::size_t kLongestStem = 200;
constexpr int kMostTries = 4;

}  // namespace

bool isTemporaryName(std::string_view name)
{
    // The shortest name that fits has 2 + 10 + 6 = 18 characters, such as .x.curvessa-abc123; the
    // check also keeps the substr positions below in range.
    if (name.size() < 2 + kMark.size() + kRandomLetters || name.front() != '.') return false;
    const std::string_view random = name.substr(name.size() - kRandomLetters);
    const std::string_view mark = name.substr(name.size() - kRandomLetters - kMark.size(), kMark.size());
    const auto letterOrDigit = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    return mark == kMark && std::all_of(random.begin(), random.end(), letterOrDigit);
}

int makeTemporary(const std::string& target, std::string& temporary, Descriptor& file, Descriptor& lockHolder)
{
    const std::string stem = folderOf(target) + "/." + nameOf(target).substr(0, kLongestStem);
    for (int tries = 0; tries < kMostTries; ++tries) {
        // Built afresh on each try, because mkostemp writes the chosen letters over the X's.
        temporary = stem + std::string(kMark) + "XXXXXX";
        file = Descriptor(::mkostemp(temporary.data(), O_CLOEXEC));
        if (!file.valid()) return errno;
        // A duplicate shares the lock taken below, which lasts until both descriptors are closed.
        lockHolder = Descriptor(::fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
        if (!lockHolder.valid()) {
            const int error = errno;
            ::unlink(temporary.c_str());
            return error;
        }
        // Waits only while another save looks at it; one that found it
        // unlocked in that moment has removed it, and a new one is made.
        ::flock(file.get(), LOCK_EX);
        struct stat made{};
        // A link count of 0 means the file was unlinked before the lock was gained.
        if (::fstat(file.get(), &made) == 0 && made.st_nlink > 0) return 0;
    }
    return EEXIST;
}

void removeStaleTemporaries(const std::string& folder)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing) return;
    // This descriptor belongs to listing and is closed with it.
    const int folderFd = ::dirfd(listing.get());
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!isTemporaryName(entry->d_name)) continue;
        const Descriptor file(
            ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat info{};
        if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        // Does not wait: a busy lock means a save is still writing the file.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0) ::unlinkat(folderFd, entry->d_name, 0);
    }
}

}  // namespace curvessa
