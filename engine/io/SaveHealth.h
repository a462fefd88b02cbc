#pragma once
// Whether what keeps the player's progress could be written. Each writer reports every attempt
// (from any thread); the game asks TakeNotice once a frame and tells the player when a write has
// failed: once, and again only after every failing thing has been written since.
namespace engine {

enum class SavedThing { Record, Preferences, KeptDesign, BrowserStore };

class SaveHealth {
public:
    static void Report(SavedThing what, bool written);
    // The data folder cannot be written at all: the game plays on, keeping nothing, and says so.
    static void DataFolderUnwritable();
    // True once after a write failed while nothing else was failing.
    static bool TakeNotice();
    // Whether the last write of anything failed (or the folder cannot be written).
    static bool Failing();
    static void ResetForTests();
};

}  // namespace engine
