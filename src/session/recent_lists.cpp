/*
 * Keeps the paths of recently used lists, newest first, without repeats and at most kMostKept of
 * them, and stores them as one path per line. Loading goes through fromText, which applies the
 * same limits to whatever the file holds, and saving writes the result of text.
 */
#include "session/recent_lists.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "session/safe_file.h"
#include "session/user_folders.h"

namespace curvessa {

void RecentLists::add(const std::string& path)
{
    if (path.empty()) return;
    // Removing the path first moves a known one to the front instead of listing it twice.
    remove(path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > kMostKept) paths_.resize(kMostKept);
}

void RecentLists::remove(const std::string& path) { std::erase(paths_, path); }

std::string RecentLists::text() const
{
    std::string all;
    for (const std::string& path : paths_) all += path + "\n";
    return all;
}

RecentLists RecentLists::fromText(std::string_view text)
{
    RecentLists lists;
    while (!text.empty() && lists.paths_.size() < kMostKept) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string line(text.substr(0, end));
        // The last line may lack its newline; the bound then stops at the end of the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // The first of two equal lines stays, which is the newer one.
        if (std::ranges::find(lists.paths_, line) == lists.paths_.end()) lists.paths_.push_back(line);
    }
    return lists;
}

std::string recentListsFile()
{
    const std::string config = userConfigFolder();
    return config.empty() ? std::string() : config + "/curvessa/recent-lists";
}

RecentLists loadRecentLists()
{
    const std::string path = recentListsFile();
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened counts as an empty list.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return RecentLists::fromText(text.str());
}

bool saveRecentLists(const RecentLists& lists)
{
    const std::string config = userConfigFolder();
    if (config.empty()) return false;
    std::error_code ignored;
    // An error here is dropped; the outcome is judged by the two steps that follow.
    std::filesystem::create_directories(config, ignored);
    if (makePrivateFolder(config, config + "/curvessa") != 0) return false;
    return writeFileReplacing(recentListsFile(), lists.text()).error == 0;
}

}  // namespace curvessa
