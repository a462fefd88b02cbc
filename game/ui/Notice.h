#pragma once
// "Notice": a small card at the top of the screen, an icon first and a short text beside it, that
// slides in, stays a few seconds and slides away. It lets taps through and asks nothing, so play
// goes on under it. Any part of the game shows one with Notice::Show; one at a time, the newest.
//
// SavesWatcher (on the persistent managers) shows the "not saved" notice when the record, the
// preferences, the kept design or the browser's store could not be written (engine SaveHealth).
#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace game {

class Notice : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(Notice)

    // Above the scenes and the ads canvas, under the adult question.
    static constexpr int CANVAS_ORDER = 1050;
    static constexpr float SHOWN_SECONDS = 4.0f;

    // `icon` a picture of the generated art; `key` the language-file entry, `text` its words where
    // the files have none.
    static Notice* Show(std::string_view icon, std::string key, std::string text);
    static Notice* Current();

    void Update() override;

private:
    float shownSeconds = 0;
    bool leaving = false;
};

// The notice that what the child made is not being kept (a save could not be written).
inline constexpr std::string_view NOT_SAVED_ICON = "UI/Button/notsaved";
inline constexpr std::string_view NOT_SAVED_KEY = "notice.notSaved";
Notice* ShowNotSavedNotice();

class SavesWatcher : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(SavesWatcher)
    void Awake() override;
    void Update() override;
};

}  // namespace game
