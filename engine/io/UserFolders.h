#pragma once
// Where the game keeps its files on the desktop, chosen from the XDG base folders: data in
// $XDG_DATA_HOME/nivetta (else ~/.local/share/nivetta), cache in $XDG_CACHE_HOME/nivetta (else
// ~/.cache/nivetta), shared pictures in the user's pictures folder (user-dirs.dirs, else ~/Pictures).
// The choices are pure functions of the environment passed in, so tests give them any environment.
#include <string>
#include <string_view>

namespace engine {

struct UserEnvironment {
    std::string home;           // $HOME, else the account's home folder; may be empty
    std::string xdgDataHome;    // as set, possibly empty or (wrongly) relative
    std::string xdgCacheHome;
    std::string xdgConfigHome;

    // This process's environment.
    static UserEnvironment Current();
};

struct FolderChoice {
    std::string path;  // empty when there is no sensible folder
    std::string note;  // why, for the log (empty when the plain default was taken)
};

// The data folder: `override` (--data-dir) when given, else the XDG data folder. An earlier build's
// folder under ~/.local/share/nivetta is kept in place when the XDG one does not exist yet, so
// saves made before XDG_DATA_HOME was set are not left behind.
FolderChoice ChooseDataFolder(const UserEnvironment& env, const std::string& override);
FolderChoice ChooseCacheFolder(const UserEnvironment& env);

// The user's pictures folder from the text of user-dirs.dirs (XDG_PICTURES_DIR="$HOME/Pictures"),
// else ~/Pictures. Empty only when there is no home folder either.
std::string PicturesFolder(const UserEnvironment& env, std::string_view userDirsText);
// The same for this process, reading $XDG_CONFIG_HOME/user-dirs.dirs (else ~/.config/user-dirs.dirs).
std::string PicturesFolder();

// Makes the folder if needed and checks a file can be written in it; false with the reason.
bool CheckWritableFolder(const std::string& path, std::string& error);

}  // namespace engine
