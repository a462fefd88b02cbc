#pragma once
// The share sheet. Desktop form: a picture is copied into the user's pictures folder (the
// settings' share folder, by default Nivetta in the XDG pictures folder) and opened with the
// system opener; a text goes to the clipboard handler and the log. The result arrives on the main thread: "Shared" or
// "NotShared".
#include "engine/net/MainThreadQueue.h"
#include "engine/platform/Settings.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

constexpr const char* SHARE_RESULT_SHARED = "Shared";
constexpr const char* SHARE_RESULT_NOT_SHARED = "NotShared";

class ShareSheet {
public:
    explicit ShareSheet(const Settings& settings, MainThreadQueue& mainThread = MainThreadQueue::Default());

    void Share(const std::optional<std::filesystem::path>& file, const std::string& text,
               std::function<void(const std::string& result)> finished);
    // Where shared text goes on the desktop (the app hooks its clipboard here).
    void SetClipboardHandler(std::function<void(const std::string&)> handler) { clipboard = std::move(handler); }

private:
    std::filesystem::path folder;
    std::string opener;
    MainThreadQueue& mainThread;
    std::function<void(const std::string&)> clipboard;
};

}  // namespace engine
