/*
 * Shares a picture by copying it into a folder under a free name and opening the copy, and shares
 * a text through the clipboard handler. Each step that can fail lowers `result`, and later steps
 * run only while it still says shared. Success and failure both end in the same post to the
 * main-thread queue.
 */
#include "engine/platform/ShareSheet.h"

#include "engine/io/Log.h"
#include "engine/platform/Spawn.h"

namespace engine {

// Folder and opener are fixed here, so later changes to the settings have no effect. The queue is
// held by reference and must outlive this object.
ShareSheet::ShareSheet(const Settings& settings, MainThreadQueue& mainThread)
    : folder(settings.SharePicturesPath()), opener(settings.linkOpener), mainThread(mainThread) {}

void ShareSheet::Share(const std::optional<std::filesystem::path>& file, const std::string& text,
                       std::function<void(const std::string&)> finished) {
    std::string result = SHARE_RESULT_SHARED;
    if (file) {
        std::error_code error;
        std::filesystem::path target;
        if (!std::filesystem::is_regular_file(*file, error)) {
            LogError("share: {} is not a file", file->string());
            result = SHARE_RESULT_NOT_SHARED;
        } else if (std::filesystem::create_directories(folder, error), error) {
            LogError("share: folder {} cannot be made: {}", folder.string(), error.message());
            result = SHARE_RESULT_NOT_SHARED;
        } else {
            // Never overwrite an earlier share: "name.png", "name-1.png", "name-2.png", …
            target = folder / file->filename();
            for (int n = 1; std::filesystem::exists(target, error); ++n)
                target = folder / (file->stem().string() + "-" + std::to_string(n) + file->extension().string());
            if (!std::filesystem::copy_file(*file, target, error)) {
                LogError("share: {} could not be copied to {}: {}", file->string(), target.string(), error.message());
                result = SHARE_RESULT_NOT_SHARED;
            }
        }
        if (result == SHARE_RESULT_SHARED) {
            std::string problem;
            // A failed opener is only a warning: the copy exists, so the result stays shared.
            if (!SpawnDetached(opener, {target.string()}, &problem))
                LogWarning("share: {} saved but not opened ({})", target.string(), problem);
            Log("share: picture saved to {} with text: {}", target.string(), text);
        }
    } else {
        if (clipboard) clipboard(text);
        Log("share: text: {}", text);
    }
    mainThread.Post([finished = std::move(finished), result] {
        if (finished) finished(result);
    });
}

}  // namespace engine
