#pragma once
// Where the player's profile lives when the command line names none.

#include <filesystem>

namespace sl {

// $XDG_DATA_HOME/strikeline/profile.db, else $HOME/.local/share/strikeline/profile.db.
// Throws StoreError when neither variable gives an absolute directory.
std::filesystem::path DefaultProfilePath();

// The same rule on given values (null or empty = unset). A relative
// XDG_DATA_HOME is ignored, as the base-directory convention requires.
std::filesystem::path DefaultProfilePath(const char* xdg_data_home, const char* home);

}  // namespace sl
