#pragma once
// The user's own folders where the desktop's conventions put them.

#include <string>
#include <string_view>

namespace curvessa {

// The user's cache folder: XDG_CACHE_HOME when it is an absolute path below
// the root, else .cache in the home folder when that is one, else none
// (empty). Trailing slashes are dropped.
std::string cacheFolderFrom(std::string_view xdgCacheHome, std::string_view home);

// The same from the environment; a missing HOME is taken from the user's
// password entry.
std::string userCacheFolder();

// The user's configuration folder by the same rules: XDG_CONFIG_HOME, else
// .config in the home folder, else none.
std::string configFolderFrom(std::string_view xdgConfigHome, std::string_view home);
std::string userConfigFolder();

// Makes folder, below the existing folder base, with each missing folder
// between them (mode 0700), and sees that it is a folder of the user's own
// with mode 0700 (setting the mode when the user owns it); 0, or the errno
// that makes it unusable. Nothing is made when base is not a folder.
int makePrivateFolder(const std::string& base, const std::string& folder);

// Whether folder exists as a folder of the user's own with mode 0700.
bool isPrivateFolder(const std::string& folder);

}  // namespace curvessa
