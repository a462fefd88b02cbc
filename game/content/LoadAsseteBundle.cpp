#include "game/content/LoadAsseteBundle.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/net/BackgroundWorker.h"
#include "engine/render/ImageTexture.h"
#include "game/core/Constant.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"

#include <exception>

namespace game {
namespace {

// Null until the game manager and its data both exist, so callers check the result before use.
GameData* Record() { return GameManager::instance && GameManager::instance->gameData ? GameManager::instance->gameData.get() : nullptr; }

// A pointer to member, so LoadKind can set the right flag through one expression instead of a
// switch of its own.
bool GameData::*FlagOf(ContentKind kind) {
    switch (kind) {
    case ContentKind::Pattern: return &GameData::isPatternDownloadComplete;
    case ContentKind::Tatto: return &GameData::isTattoDownloadComplete;
    case ContentKind::Bg: return &GameData::isBgDownloadComplete;
    case ContentKind::Stencil: return &GameData::isStencilDownloadComplete;
    }
    return &GameData::isPatternDownloadComplete;
}

// One sprite read on a worker thread: its PNG, checked against the entry's CRC, behind a sprite
// that decodes it when first drawn, so a shelf of sprites costs their file bytes until shown.
struct SpriteRead {
    bool done = false;  // set on the main thread
    engine::SpritePtr sprite;
    std::string problem;  // a damaged entry; empty for a name the bundle lacks
};

std::shared_ptr<SpriteRead> ReadSpriteAsync(const std::shared_ptr<engine::ContentBundle>& bundle, std::string name) {
    auto read = std::make_shared<SpriteRead>();
    engine::BackgroundWorker::Default().Run(
        [bundle, read, name = std::move(name)]() mutable {
            if (bundle->Contains(name)) read->sprite = ReadBundleSprite(*bundle, name, name, &read->problem);
            read.reset();  // from here the main thread owns the sprite, so it is never let go on this thread
        },
        [read] { read->done = true; });
    return read;
}

// Decodes every picture of a fresh download once, each on its own worker job and let go at once, so
// a bundle that would show a damaged picture later is refused now. The first problem, or empty.
engine::Routine CheckEveryPicture(std::shared_ptr<engine::ContentBundle> bundle, std::shared_ptr<std::string> problem) {
    struct Check {
        bool done = false;
        std::string problem;
    };
    std::vector<std::shared_ptr<Check>> checks;
    for (const std::string& name : bundle->AssetNames()) {
        auto check = std::make_shared<Check>();
        engine::BackgroundWorker::Default().Run(
            [bundle, check, name] {
                if (!bundle->LoadSprite(name, &check->problem) && check->problem.empty()) check->problem = "\"" + name + "\" does not decode";
            },
            [check] { check->done = true; });
        checks.push_back(std::move(check));
    }
    for (const auto& check : checks) {
        const Check* checking = check.get();
        if (!checking->done) co_await engine::WaitUntil([checking] { return checking->done; });
        if (problem->empty()) *problem = check->problem;
    }
}

}  // namespace

// The first component to wake stays the instance; a later one destroys its own object and leaves
// the reference alone.
void LoadAsseteBundle::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void LoadAsseteBundle::OnDestroy() {
    // A duplicate destroyed in Awake also comes through here and must not clear the reference to
    // the one that stays.
    if (instance.get() == this) instance = nullptr;
}

bool LoadAsseteBundle::StillToDownload(ContentKind kind, bool downloaded) {
    return !downloaded || !DownloadedContent::Get().Cache().Contains(BundleUrl(kind), version);
}

void LoadAsseteBundle::Start() {
    // Without a record the flags count as not set, so those kinds are downloaded. Patterns are
    // requested without looking at their flag.
    const GameData* data = Record();
    LoadPatternAsseteFromServer(Constant::PATTERNBUNDLEURL, Constant::PATTERNBUNDLENAME, nullptr);
    if (StillToDownload(ContentKind::Bg, data && data->isBgDownloadComplete))
        LoadBGAsseteFromServer(Constant::BGBUNDLEURL, Constant::BGBUNDLENAME, nullptr);
    if (StillToDownload(ContentKind::Stencil, data && data->isStencilDownloadComplete))
        LoadStencilAsseteFromServer(Constant::STENCILBUNDLEURL, Constant::STENCILBUNDLENAME, nullptr);
    if (StillToDownload(ContentKind::Tatto, data && data->isTattoDownloadComplete))
        LoadTattoAsseteFromServer(Constant::TATTOBUNDLEURL, Constant::TATTOBUNDLENAME, nullptr);
}

// The callback is one field shared by the kinds, and LoadKind reads it when it finishes, not when
// it starts. An exception is logged here instead of reaching Start, so the remaining kinds are
// still requested.
void LoadAsseteBundle::StartRoutine(ContentKind kind, const std::string& url, const std::string& bundleName, Callback given) {
    try {
        callback = std::move(given);
        switch (kind) {
        case ContentKind::Pattern: StartCoroutine(LoadPatternAsset(url, bundleName)); break;
        case ContentKind::Tatto: StartCoroutine(LoadTattoAsset(url, bundleName)); break;
        case ContentKind::Bg: StartCoroutine(LoadBGAsset(url, bundleName)); break;
        case ContentKind::Stencil: StartCoroutine(LoadStencilAsset(url, bundleName)); break;
        }
    } catch (const std::exception& error) {
        engine::LogError("the {} bundle could not be requested: {}", bundleName, error.what());
    }
}

void LoadAsseteBundle::LoadPatternAsseteFromServer(const std::string& url, const std::string& bundleName, Callback given) {
    // A filled list means the patterns were already read; the given callback is then neither
    // stored nor called.
    if (!patternImage.empty()) return;
    StartRoutine(ContentKind::Pattern, url, bundleName, std::move(given));
}

// Tattoos, backgrounds and stencils have no early return like the one for patterns: LoadKind
// empties their lists at the end, so each call starts a new request.
void LoadAsseteBundle::LoadTattoAsseteFromServer(const std::string& url, const std::string& bundleName, Callback given) {
    StartRoutine(ContentKind::Tatto, url, bundleName, std::move(given));
}

void LoadAsseteBundle::LoadBGAsseteFromServer(const std::string& url, const std::string& bundleName, Callback given) {
    StartRoutine(ContentKind::Bg, url, bundleName, std::move(given));
}

void LoadAsseteBundle::LoadStencilAsseteFromServer(const std::string& url, const std::string& bundleName, Callback given) {
    StartRoutine(ContentKind::Stencil, url, bundleName, std::move(given));
}

// The bundle name is carried for the callers' sake; the address alone says what is read.
engine::Routine LoadAsseteBundle::LoadPatternAsset(std::string url, std::string) { return LoadKind(ContentKind::Pattern, std::move(url)); }
engine::Routine LoadAsseteBundle::LoadTattoAsset(std::string url, std::string) { return LoadKind(ContentKind::Tatto, std::move(url)); }
engine::Routine LoadAsseteBundle::LoadBGAsset(std::string url, std::string) { return LoadKind(ContentKind::Bg, std::move(url)); }
engine::Routine LoadAsseteBundle::LoadStencilAsset(std::string url, std::string) { return LoadKind(ContentKind::Stencil, std::move(url)); }

// Returns the member itself, which LoadKind fills across its waits. The return after the switch
// covers a value outside the four kinds.
std::vector<engine::SpritePtr>& LoadAsseteBundle::ListOf(ContentKind kind) {
    switch (kind) {
    case ContentKind::Pattern: return patternImage;
    case ContentKind::Tatto: return tattoImage;
    case ContentKind::Bg: return bgImage;
    case ContentKind::Stencil: return stencilImage;
    }
    return patternImage;
}

std::shared_ptr<engine::ContentBundle>& LoadAsseteBundle::BundleOf(ContentKind kind) {
    switch (kind) {
    case ContentKind::Pattern: return patternBundle;
    case ContentKind::Tatto: return tattoBundle;
    case ContentKind::Bg: return bgBundle;
    case ContentKind::Stencil: return stencilBundle;
    }
    return patternBundle;
}

engine::Routine LoadAsseteBundle::LoadKind(ContentKind kind, std::string url) {
    std::vector<engine::SpritePtr>& list = ListOf(kind);
    // Patterns and stencils start from an empty list; tattoos and backgrounds empty theirs at the end.
    if (kind == ContentKind::Pattern || kind == ContentKind::Stencil) list.clear();

    engine::WebRequestOptions options;
    options.timeoutSeconds = requestTimeoutSeconds;
    auto request = GameServices::Get().Web().GetBundle(url, version, DownloadedContent::Get().Cache(), options);
    const engine::WebRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->isDone(); });
    if (!request->succeeded() || !request->bundle()) {
        if (GameServices::Get().IsNetworkReachable()) engine::LogError("{} ({})", request->error(), url);
        else DownloadedContent::Get().WarnOfflineOnce();
        co_return;
    }
    std::shared_ptr<engine::ContentBundle>& field = BundleOf(kind);
    if (!field) field = request->bundle();
    const std::shared_ptr<engine::ContentBundle> bundle = field;

    const GameData* before = Record();
    if (!request->servedFromCache() || !before || !(before->*FlagOf(kind))) {
        // A cached copy whose flag is set passed this when it was downloaded; its checksum says it
        // is the same bytes. One stored but never checked (the game quit in between) is checked now.
        auto problem = std::make_shared<std::string>();
        co_await CheckEveryPicture(bundle, problem);
        if (!problem->empty()) {
            // Refused whole: nothing of it is kept, and the next start downloads it again.
            engine::LogError("the bundle from {} is refused: {}", url, *problem);
            bundle->Unload();
            field.reset();
            DownloadedContent::Get().Cache().Drop(url);
            co_return;
        }
    }

    const int character = Constant::SELECTEDCHARACTER;
    const int first = FirstSpriteName(kind, character);
    // Every sprite is asked for at once, so the worker threads read side by side; they are still
    // waited for and appended one by one, in name order.
    std::vector<std::shared_ptr<SpriteRead>> reads;
    for (int i = 0, n = SpritesToRead(kind, bundle->AssetCount()); i < n; ++i) reads.push_back(ReadSpriteAsync(bundle, std::to_string(first + i)));
    for (const auto& read : reads) {
        const SpriteRead* reading = read.get();
        if (!reading->done) co_await engine::WaitUntil([reading] { return reading->done; });
        if (!read->problem.empty()) engine::LogError("sprite {} of {}: {}", list.size() + static_cast<std::size_t>(first), url, read->problem);
        list.push_back(read->sprite);  // a missing name: an empty entry
    }

    engine::Log("{} sprites read from {}{}", list.size(), url, request->servedFromCache() ? " (kept on the device)" : "");
    DownloadedContent::Get().Receive(kind, character, list);
    if (callback) callback(list);
    if (kind != ContentKind::Pattern) list.clear();  // patterns stay, so later pattern requests return at once
    bundle->Unload();
    field.reset();
    if (GameData* data = Record()) {
        data->*FlagOf(kind) = true;
        GameManager::instance->SaveGameData();
    }
}

}  // namespace game
