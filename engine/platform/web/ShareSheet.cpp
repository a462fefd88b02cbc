// The share sheet in the browser: a picture goes to the Web Share API where the browser can share
// files (the system's own sheet), else it is offered as a download; a text is shared as text, else
// logged. The answer comes when the browser gives it ("NotShared" when the person closes the sheet).
#include "engine/platform/ShareSheet.h"

#include "engine/io/Log.h"
#include "engine/net/StoredFiles.h"

#include <emscripten.h>

#include <map>

namespace engine {
namespace {

struct Waiting {
    MainThreadQueue* mainThread;
    std::function<void(const std::string&)> finished;
};

std::map<int, Waiting>& WaitingShares() {
    static std::map<int, Waiting> shares;
    return shares;
}

// Calls back nivetta_share_finished(id, shared) with shared 1 or 0, at once or when the browser answers.
EM_JS(void, nivetta_share, (int id, const char* path, const char* text), {
    var name = path ? UTF8ToString(path) : "", message = UTF8ToString(text);
    var done = function(shared) { Module._nivetta_share_finished(id, shared ? 1 : 0); };
    var download = function(bytes) {
        var link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([bytes], {type : 'image/png'}));
        link.download = name.substring(name.lastIndexOf('/') + 1);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
    };
    var bytes;
    if (name) {
        try {
            bytes = FS.readFile(name);
        } catch (e) {
            console.error('nivetta: share: ' + name + ' cannot be read');
            done(false);
            return;
        }
    }
    var data = {text : message};
    if (bytes && typeof File === 'function') data.files = [new File([bytes], name.substring(name.lastIndexOf('/') + 1), {type : 'image/png'})];
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
        Module.nivettaShared = 'sheet';
        navigator.share(data).then(function() { done(true); }).catch(function(error) {
            // Closing the sheet is the person's answer; any other failure falls back to the download.
            if (error.name === 'AbortError' || !bytes) { done(false); return; }
            download(bytes);
            done(true);
        });
    } else if (bytes) {
        Module.nivettaShared = 'download';
        download(bytes);
        done(true);
    } else {
        done(true);
    }
});

}  // namespace

ShareSheet::ShareSheet(const Settings& settings, MainThreadQueue& mainThread)
    : folder(settings.SharePicturesPath()), opener(settings.linkOpener), mainThread(mainThread) {}

void ShareSheet::Share(const std::optional<std::filesystem::path>& file, const std::string& text,
                       std::function<void(const std::string&)> finished) {
    static int lastId = 0;
    const int id = ++lastId;
    WaitingShares()[id] = {&mainThread, std::move(finished)};
    if (!file) {
        Log("share: text: {}", text);
        nivetta_share(id, nullptr, text.c_str());
        return;
    }
    // A saved picture may be only in IndexedDB: the sheet reads it once it is back in memory.
    const std::string path = file->string();
    HoldStoredFile(path, [id, path, text] {
        nivetta_share(id, path.c_str(), text.c_str());
        ReleaseStoredFile(path);
    });
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void nivetta_share_finished(int id, int shared) {
    auto it = engine::WaitingShares().find(id);
    if (it == engine::WaitingShares().end()) return;
    engine::Waiting waiting = std::move(it->second);
    engine::WaitingShares().erase(it);
    const std::string result = shared ? engine::SHARE_RESULT_SHARED : engine::SHARE_RESULT_NOT_SHARED;
    waiting.mainThread->Post([finished = std::move(waiting.finished), result] {
        if (finished) finished(result);
    });
    engine::Log("share: {}", result);
}
