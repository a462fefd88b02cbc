/*
 * Takes a promotion from the server's text file to the player's answer. ReadTextFile either reuses
 * the promotion in the saved record or starts GetText, which parses the file, stores a new
 * promotion through SaveGameData and calls LoadAd. The picture ends in adImage, where
 * AdInHouseCanvas picks it up on being enabled; the canvas's buttons go back through Current() to
 * AdInHouse. ReadTextFile comes first, because it takes the record without which saving and
 * loading return early.
 */
#include "game/ads/AdInHouse.h"

#include "game/core/AdultGate.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/Sprite.h"
#include "game/content/LoadImage.h"
#include "game/core/AdManager.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/GameServices.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace game {
namespace {

// Field 1 as the whole decimal integer it must be.
std::int32_t PromotionNumber(const std::string& field) {
    // from_chars skips no spaces and stops at the first character that doesn't fit, so the stop
    // position must be the field's end: "12" gives 12, while "12a", " 12" and a value too big for
    // 32 bits throw. GetText catches the exception.
    std::int32_t value = 0;
    const char* end = field.data() + field.size();
    auto [stop, error] = std::from_chars(field.data(), end, value);
    if (field.empty() || error != std::errc() || stop != end) throw std::invalid_argument("the promotion number '" + field + "' is not a number");
    return value;
}

// The file id names the picture on the server and the cache file: a package id, nothing that walks folders.
void CheckFileId(const std::string& id) {
    // Two dots in a row are refused anywhere, even in "a..b", and so are slashes, spaces and a
    // trailing line break. Single dots pass, as package ids need them.
    if (id.empty() || id.find("..") != std::string::npos) throw std::invalid_argument("the file id '" + id + "' is not a plain name");
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'))
            throw std::invalid_argument("the file id '" + id + "' is not a plain name");
}

}  // namespace

// Null without a manager, without a promotion, or when the manager's promotion is of another
// class; callers must check.
AdInHouse* AdInHouse::Current() {
    return GameManager::instance ? dynamic_cast<AdInHouse*>(GameManager::instance->inhouseAds.get()) : nullptr;
}

const std::string& AdInHouse::Folder() {
    // Built on first use and then kept, so an address set beforehand wins and a later change of
    // the web server setting is not picked up.
    if (uRL.empty()) uRL = GameServices::Get().settings().webServer + SERVER_FOLDER;
    return uRL;
}

bool AdInHouse::Allowed() { return AdManager::HasProvider(); }

void AdInHouse::ReadTextFile() {
    // Taken before the early returns, so the record is refreshed even when no promotion may be
    // loaded.
    gameData = GameManager::instance ? GameManager::instance->gameData : nullptr;
    // The promotion is an ad: with no ads provider there is none, not even its file.
    if (!Allowed()) {
        if (GameManager::instance) GameManager::instance->isInHouseAdReady = false;
        return;
    }
    if (!GameServices::Get().IsNetworkReachable()) {
        engine::Log(std::string_view("No Connection Internet"));
        if (GameManager::instance) GameManager::instance->isInHouseAdReady = false;
        return;
    }
    if (!gameData) return;
    // A stored promotion is reused on odd play counts and the file is asked for on even ones: with
    // number 7 stored, timesPlayed 5 loads the saved picture and 6 fetches the file. With no
    // number stored yet, the file is fetched whatever the count.
    if (gameData->inHouseAdNumber > 0 && gameData->timesPlayed % 2 != 0) LoadAd();
    else StartCoroutine(GetText());
}

engine::Routine AdInHouse::GetText() {
    auto request = GameServices::Get().Web().GetText(Folder() + fileName);
    // The request is a local of the coroutine and so outlives the wait; the raw pointer in the
    // condition stays valid.
    const engine::WebRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->isDone(); });
    if (PromotionRequestFailed(*request)) co_return;
    const std::string body(request->text());
    if (body.empty()) co_return;
    try {
        // Splits at every semicolon and keeps empty fields: "7;com.app;" gives "7", "com.app" and
        // "". An address in the third field therefore can't contain a semicolon, or it is cut
        // there.
        std::vector<std::string> fields;
        for (size_t start = 0;;) {
            const size_t cut = body.find(';', start);
            fields.push_back(body.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
            if (cut == std::string::npos) break;
            start = cut + 1;
        }
        if (fields.size() < 2) co_return;
        // Number and id are both checked before anything is stored, so a bad file leaves the saved
        // promotion as it was.
        const std::int32_t number = PromotionNumber(fields[0]);
        CheckFileId(fields[1]);
        if (fields.size() >= 3 && !fields[2].empty()) SaveGameData(number, fields[1], fields[2]);
        else SaveGameData(number, fields[1], marketId + fields[1]);
        LoadAd();
    } catch (const std::exception& error) {
        engine::LogError(body);
        engine::LogError("Either Text file is not present or Data is not correct in the file {}", error.what());
    }
}

void AdInHouse::SaveGameData(std::int32_t appNo, const std::string& appId, const std::string& url) {
    // The number alone tells a new promotion from the known one. The same number returns here and
    // keeps the player's earlier answer; a changed id or address under an old number is ignored.
    if (!gameData || appNo == gameData->inHouseAdNumber) return;
    gameData->isInHouseAdClicked = false;
    gameData->inHouseAdNumber = appNo;
    gameData->inHouseFileId = appId;
    gameData->inHouseAdURL = url;
    if (GameManager::instance) GameManager::instance->SaveGameData();
}

void AdInHouse::LoadAd() {
    // An answered promotion loads no picture until SaveGameData stores another number and clears
    // the flag.
    if (!gameData || gameData->isInHouseAdClicked) return;
    // The loader delivers only while this component lives.
    LoadImage::LoadSpriteToObject(Folder() + gameData->inHouseFileId.value_or("") + imageExt, this,
                                  [this](engine::TexturePtr picture) { adImage = std::move(picture); });
}

void AdInHouse::ShowInHouseAdCanvas() {
    if (!Allowed()) return;
    if (inHouseAdsPrefab) inHouseAdsPrefab->SetActive(true);
    if (GameManager::instance) GameManager::instance->disableClickOnScreen = true;
}

bool AdInHouse::IsCanvasShown() const { return inHouseAdsPrefab && inHouseAdsPrefab->activeSelf(); }

void AdInHouse::InHouseAdClick() {
    // The canvas closes at once, but the answer is recorded only inside the guarded action; if
    // that never runs, the promotion remains unanswered. The Ref lets the action notice that this
    // component has gone by the time it runs.
    InHouseCanvasClose();
    engine::Ref<AdInHouse> self(this);
    GuardedAction("the promotion's install page", [self] {
        if (!self) return;
        // Saved before the link is opened, so the answer counts even when opening fails.
        if (self->gameData) self->gameData->isInHouseAdClicked = true;
        if (GameManager::instance) GameManager::instance->SaveGameData();
        // Only through the platform opener: its allow-list decides what a server-given link may be.
        if (!GameServices::Get().Links().Open(self->gameData ? self->gameData->inHouseAdURL.value_or("") : std::string()))
            engine::LogError("the promotion link could not be opened");
        if (AnalyticsManager::instance) AnalyticsManager::instance->LogEvent("User_inHouseAdClick");
    });
}

void AdInHouse::InHouseNeverClick() {
    // Sets the same flag as a click, so declining also lasts until a new promotion number arrives.
    if (gameData) gameData->isInHouseAdClicked = true;
    if (GameManager::instance) GameManager::instance->SaveGameData();
    InHouseCanvasClose();
}

void AdInHouse::InHouseCanvasClose() {
    if (GameManager::instance) GameManager::instance->disableClickOnScreen = false;
    if (inHouseCanvas) inHouseCanvas->SetActive(false);
}

void AdInHouseCanvas::OnEnable() {
    AdInHouse* promotion = AdInHouse::Current();
    // A picture that arrives after the canvas is enabled isn't put on it until the next time it is
    // enabled.
    if (!myImage || !promotion || !promotion->adImage) return;
    myImage->SetSprite(engine::Sprite::Create(promotion->adImage));
}

void AdInHouseCanvas::OnDisable() {
    if (GameManager::instance) GameManager::instance->disableClickOnScreen = false;
}

// The three button handlers look the promotion up at each press and do nothing when there is none.
void AdInHouseCanvas::InHouseCanvasClose() {
    if (AdInHouse* promotion = AdInHouse::Current()) promotion->InHouseCanvasClose();
}

void AdInHouseCanvas::InHouseAdClick() {
    if (AdInHouse* promotion = AdInHouse::Current()) promotion->InHouseAdClick();
}

void AdInHouseCanvas::InHouseNeverClick() {
    if (AdInHouse* promotion = AdInHouse::Current()) promotion->InHouseNeverClick();
}

}  // namespace game
