#pragma once
// File > Recent Lists: the lists the user opened or saved last, newest
// first, kept in the user's configuration folder (curvessa/recent-lists,
// one path a line) so that every working folder sees the same ones.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace curvessa {

class RecentLists {
public:
    static constexpr std::size_t kMostKept = 8;

    // The path goes to the front; an earlier entry of it goes, and the
    // oldest beyond kMostKept.
    void add(const std::string& path);
    void remove(const std::string& path);
    const std::vector<std::string>& paths() const { return paths_; }

    // The file's text, and the list read back from one (blank lines and
    // repeats skipped, at most kMostKept).
    std::string text() const;
    static RecentLists fromText(std::string_view text);

private:
    std::vector<std::string> paths_;
};

// The file in the user's configuration folder; empty when there is none.
std::string recentListsFile();
// Read from that file; empty when it cannot be read.
RecentLists loadRecentLists();
// Written through the safe write, with the folder made first; false when
// it could not be (the menu still has the entries for this run).
bool saveRecentLists(const RecentLists& lists);

}  // namespace curvessa
