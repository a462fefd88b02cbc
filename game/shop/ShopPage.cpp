/*
 * Runs the shop panel: switches its three tabs, turns a tapped item into an offer, and takes the
 * coins when the offer is confirmed. A Buy call goes through Offer, which stores family, number,
 * price and picture in the page's fields; ConfermPopValueSet shows them in one of two pop-ups;
 * CompletePurchase then charges from those same fields. So an offer must come before a
 * confirmation. Prices are read from the labels on the panel, and ownership lives in the unlock
 * flags of the loaded game data.
 */
#include "game/shop/ShopPage.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"
#include "game/core/AdManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/SoundManager.h"
#include "game/shop/RewardedVideo.h"

#include <algorithm>

namespace game {

// Nine digits at most keep the value within a 32-bit int (999999999), so stoi cannot overflow; an
// empty text, a sign or a separator, as in "1,000", gives no price.
std::optional<int> ReadPrice(std::string_view text) {
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(std::string(text));
}

// Null without a manager or before a game is loaded, so each caller checks it first.
GameData* ShopPage::Data() const { return GameManager::instance ? GameManager::instance->gameData.get() : nullptr; }

std::vector<engine::Ref<engine::Text>>& ShopPage::PriceLabels(ShopItemType type) {
    switch (type) {
    case ShopItemType::Ring: return ringPriceTxt;
    case ShopItemType::Tatto: return tattoPriceTxt;
    case ShopItemType::Dimond: return dimondPriceTxt;
    case ShopItemType::Nailpaper: return nailpaperPriceTxt;
    case ShopItemType::Pattern: return patternPriceTxt;
    case ShopItemType::character: break;
    }
    return characterPriceTxt;
}

void ShopPage::SelectTab(engine::Image* active) {
    for (engine::Image* tab : {itemBtn.get(), goldBtn.get(), characterBtn.get()})
        if (tab) tab->SetSprite(tab == active ? selected : nonSelected);
}

void ShopPage::ItemBtnClick() {
    if (item) item->SetActive(true);
    if (gold) gold->SetActive(false);
    if (characterPack) characterPack->SetActive(false);
    SelectTab(itemBtn.get());
}

void ShopPage::GoldBtnClick() {
    if (gold) gold->SetActive(true);
    if (item) item->SetActive(false);
    if (characterPack) characterPack->SetActive(false);
    if (buyConfermPop) buyConfermPop->SetActive(false);
    if (notEnoughCoin) notEnoughCoin->SetActive(false);
    SelectTab(goldBtn.get());
}

void ShopPage::CharacterPackBtnClick() {
    if (characterPack) characterPack->SetActive(true);
    if (item) item->SetActive(false);
    if (gold) gold->SetActive(false);
    if (buyConfermPop) buyConfermPop->SetActive(false);
    if (notEnoughCoin) notEnoughCoin->SetActive(false);
    SelectTab(characterBtn.get());
}

// Finds the button by climbing from the price label, as buttons are not stored. An item's label
// sits directly in its button; a pack's sits in a price tag inside the button, hence the second
// step up. Moving a label in the panel breaks this.
engine::Button* ShopPage::ItemButton(ShopItemType type, int number) {
    const ShopFamily& family = FamilyOf(type);
    const int position = number - family.firstNumber;
    auto& labels = PriceLabels(type);
    if (position < 0 || position >= static_cast<int>(labels.size()) || !labels[position]) return nullptr;
    engine::Transform* parent = labels[position]->transform()->parent();
    if (type == ShopItemType::character && parent) parent = parent->parent();
    return parent ? parent->gameObject()->GetComponent<engine::Button>() : nullptr;
}

// Checks the number and the price before touching any field, so a refused request leaves the
// previous offer as it was.
void ShopPage::Offer(ShopItemType type, int index) {
    const ShopFamily& family = FamilyOf(type);
    const int position = index - family.firstNumber;
    auto& labels = PriceLabels(type);
    if (position < 0 || position >= static_cast<int>(labels.size()) || !labels[position]) {
        engine::LogError("the shop has no item {} of family {}; nothing offered", index, static_cast<int>(type));
        return;
    }
    const auto price = ReadPrice(labels[position]->text);
    if (!price) {
        engine::LogError("the price label of item {} of family {} reads '{}', not a price; nothing offered", index,
                         static_cast<int>(type), labels[position]->text);
        return;
    }
    _shopItemType = type;
    itemIndex = index;
    itemPrice = *price;
    itemImage = nullptr;
    if (type == ShopItemType::character) {
        if (index < static_cast<int>(charecterPackImg.size())) itemImage = charecterPackImg[index];
    } else if (engine::Button* button = ItemButton(type, index); button && button->transform()->childCount() > 3) {
        // Child 3 of an item cell holds the icon; a cell with fewer children yields an offer with
        // no picture.
        if (auto* icon = button->transform()->GetChild(3)->gameObject()->GetComponentInChildren<engine::Image>(true))
            itemImage = icon->sprite;
    }
    ConfermPopValueSet();
}

void ShopPage::BuyRing(int index) { Offer(ShopItemType::Ring, index); }
void ShopPage::BuyTatto(int index) { Offer(ShopItemType::Tatto, index); }
void ShopPage::BuyDimond(int index) { Offer(ShopItemType::Dimond, index); }
void ShopPage::BuyNailpaper(int index) { Offer(ShopItemType::Nailpaper, index); }
void ShopPage::BuyPattern(int index) { Offer(ShopItemType::Pattern, index); }
void ShopPage::BuyCharacter(int index) { Offer(ShopItemType::character, index); }

void ShopPage::ConfermPopValueSet() {
    if (confermimage) {
        confermimage->SetSprite(itemImage);
        // Pattern pictures are shown tinted black except 30 to 32, which keep their own colours:
        // pattern 29 turns black, 31 stays as drawn.
        const bool fullColour = _shopItemType != ShopItemType::Pattern || (itemIndex >= 30 && itemIndex <= 32);
        confermimage->SetColor(fullColour ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1});
    }
    if (confermTxt) confermTxt->SetText(std::to_string(itemPrice));
    if (wantedImage && confermimage) {
        wantedImage->SetSprite(confermimage->sprite);
        wantedImage->SetColor(confermimage->color);
    }
    if (wantedPriceTxt) wantedPriceTxt->SetText(std::to_string(itemPrice));
    GameData* data = Data();
    // Having exactly the price is enough: 100 coins buy a 100-coin item. Without loaded data the
    // answer is no, and of the two pop-ups just one is shown.
    const bool enough = data && data->totalCoin >= itemPrice;
    if (notEnoughCoin) notEnoughCoin->SetActive(!enough);
    if (buyConfermPop) buyConfermPop->SetActive(enough);
}

void ShopPage::CommonBuyFunction() {
    switch (_shopItemType) {
    case ShopItemType::Ring: BuyRingProcessComplete(); break;
    case ShopItemType::Tatto: BuyTattoProcessComplete(); break;
    case ShopItemType::Dimond: BuyDimondProcessComplete(); break;
    case ShopItemType::Nailpaper: BuyNailpaperProcessComplete(); break;
    case ShopItemType::Pattern: BuyPatternProcessComplete(); break;
    case ShopItemType::character: BuyCharacterProcessComplete(); break;
    }
}

void ShopPage::BuyRingProcessComplete() { CompletePurchase(ShopItemType::Ring); }
void ShopPage::BuyTattoProcessComplete() { CompletePurchase(ShopItemType::Tatto); }
void ShopPage::BuyDimondProcessComplete() { CompletePurchase(ShopItemType::Dimond); }
void ShopPage::BuyNailpaperProcessComplete() { CompletePurchase(ShopItemType::Nailpaper); }
void ShopPage::BuyPatternProcessComplete() { CompletePurchase(ShopItemType::Pattern); }
void ShopPage::BuyCharacterProcessComplete() { CompletePurchase(ShopItemType::character); }

// Charges for the item left in itemIndex and itemPrice by the last Offer, so `type` must be that
// offer's family. Every early return comes before the first change to coins or flag, so a refused
// purchase costs nothing.
void ShopPage::CompletePurchase(ShopItemType type) {
    GameData* data = Data();
    if (!data) return;
    bool* flag = ShopUnlockFlag(*data, type, itemIndex);
    if (!flag) {
        engine::LogError("the shop has no unlock for item {} of family {}; nothing bought", itemIndex, static_cast<int>(type));
        return;
    }
    if (*flag) {
        // Already owned (a stale offer): taking coins again would buy nothing.
        if (buyConfermPop) buyConfermPop->SetActive(false);
        return;
    }
    const int old = data->totalCoin;
    if (old < itemPrice) {
        if (buyConfermPop) buyConfermPop->SetActive(false);
        if (notEnoughCoin) notEnoughCoin->SetActive(true);
        engine::Log(std::string_view("not enough coin"));
        return;
    }
    // Display only: the animation gets both totals as values, while the balance itself drops at
    // once in the next step.
    StartCoroutine(CoinAnimation(old, old - itemPrice));
    data->totalCoin -= itemPrice;
    MarkBought(type, itemIndex);
    if (buyConfermPop) buyConfermPop->SetActive(false);
    *flag = true;
    // Coins and flag are both changed before this one save, so the stored game holds the payment
    // and the item together. The manager exists here, since Data() found the game through it.
    GameManager::instance->SaveGameData();
    if (type == ShopItemType::character) CharacterPurchaseComplete();
}

// Child 2 of an item cell is its hidden tick; packs have none, so they are just disabled. Used by
// a fresh purchase and by Start for earlier ones.
void ShopPage::MarkBought(ShopItemType type, int number) {
    engine::Button* button = ItemButton(type, number);
    if (!button) return;
    if (type != ShopItemType::character && button->transform()->childCount() > 2)
        button->transform()->GetChild(2)->gameObject()->SetActive(true);
    button->SetInteractable(false);
}

void ShopPage::CharacterPurchaseComplete() { onCharacterPurchaseComplete.Invoke(); }

engine::Routine ShopPage::CoinAnimation(int oldCoins, int newCoins) {
    if (SoundManager::instance) SoundManager::instance->PlayCoinSound();
    int shown = oldCoins;
    while (shown > newCoins) {
        // Counts down by 2 and stops exactly on the new total: from 105 to 100 it shows 103, 101,
        // 100.
        shown = std::max(shown - 2, newCoins);
        co_await engine::WaitForSeconds(0.00002f);
        if (coinTxt) coinTxt->SetText(std::to_string(shown));
    }
    if (SoundManager::instance) SoundManager::instance->StopCoinSound();
}

void ShopPage::CloseShopPage() {
    // Reads the flag before the next line clears it; a shop opened from the main menu does not
    // bring the banner back.
    if (!Constant::isShopOpenFromMainmenu && AdManager::instance) AdManager::instance->ShowBanner();
    Constant::isShopOpenFromMainmenu = false;
    Constant::isShopOpenForColorOrGemsLock = false;
}

void ShopPage::EarnByDesign() {
    if (notEnoughCoin) notEnoughCoin->SetActive(false);
    const std::function<void()> then = earnByDesign;  // closing may end this shop's scene part
    if (close) close();
    if (then) then();
}

void ShopPage::ChangeScene() {
    if (AdManager::instance) AdManager::instance->RequestInterstitial();
    if (GameManager::instance) GameManager::instance->LoadScene(Constant::MATCHMENU);
}

void ShopPage::OnEnable() {
    if (AdManager::instance) AdManager::instance->HideBanner();
    // A locked character's pack asked for opens its page; otherwise the main menu's shop opens on the
    // coins page, a video offer, when there is an ads provider, and on the items without one.
    if (Constant::isShopOpenForColorOrGemsLock) CharacterPackBtnClick();
    else if (Constant::isShopOpenFromMainmenu && AdManager::HasProvider()) GoldBtnClick();
    else ItemBtnClick();
    StartCoroutine(PendingRequest());
    if (GameData* data = Data(); data && coinTxt) coinTxt->SetText(std::to_string(data->totalCoin));
}

// Ticks off and disables what the saved game already owns. It finds buttons through the price
// labels, so the panel must be fully built before this runs.
void ShopPage::Start() {
    GameData* data = Data();
    if (!data) return;
    for (const ShopFamily& family : SHOP_CATALOG)
        for (int number = family.firstNumber; number <= family.lastNumber(); ++number)
            if (bool* flag = ShopUnlockFlag(*data, family.type, number); flag && *flag) MarkBought(family.type, number);
}

// Opens the offer another scene left in Constant, half a second after the page appears. Both
// values must differ from -1: type 1 with index 4 calls BuyTatto(4).
engine::Routine ShopPage::PendingRequest() {
    co_await engine::WaitForSeconds(0.5f);
    if (Constant::ShopItemTypeIndex != -1 && Constant::ShopItemIndex != -1) {
        switch (Constant::ShopItemTypeIndex) {
        case 0: BuyRing(Constant::ShopItemIndex); break;
        case 1: BuyTatto(Constant::ShopItemIndex); break;
        case 2: BuyDimond(Constant::ShopItemIndex); break;
        case 3: BuyNailpaper(Constant::ShopItemIndex); break;
        case 4: BuyPattern(Constant::ShopItemIndex); break;
        // A pack takes its number from SELECTEDCHARACTER, yet ShopItemIndex must still be set for
        // the request to count.
        case 5: BuyCharacter(Constant::SELECTEDCHARACTER); break;
        default: engine::LogError("the shop has no family {}; request dropped", Constant::ShopItemTypeIndex); break;
        }
    }
    // Cleared whatever happened, so the request is answered once and not again at the next
    // opening.
    Constant::ShopItemTypeIndex = -1;
    Constant::ShopItemIndex = -1;
}

void ShopPage::WatchAVideo() {
    if (buyConfermPop) buyConfermPop->SetActive(false);
    if (notEnoughCoin) notEnoughCoin->SetActive(false);
    if (!GameServices::Get().IsNetworkReachable()) {
        if (nointernet) nointernet->SetActive(true);
        return;
    }
    // The callbacks run later, when the page may be gone, so they hold a Ref and test it instead
    // of using a bare `this`.
    engine::Ref<ShopPage> self(this);
    if (!rewardedVideo) {
        VideoAdsNotFound();
        return;
    }
    rewardedVideo->Play([self] { if (self) self->VideoAdsComplete(); }, [self] { if (self) self->VideoAdsNotFound(); });
}

void ShopPage::VideoAdsComplete() {
    if (adscomplete) adscomplete->SetActive(true);
    const std::optional<int> total = GrantVideoReward();
    if (total && coinTxt) coinTxt->SetText(std::to_string(*total));
}

void ShopPage::VideoAdsNotFound() {
    if (adsnotfound) adsnotfound->SetActive(true);
}

void ShopItemScroll::Start() {
    auto* row = dynamic_cast<engine::RectTransform*>(transform());
    if (!row) return;
    // Every row rises the same short way at the same pace, so the page arrives whole.
    constexpr float RISE = 90, RISE_SECONDS = 0.25f;
    // Starts 90 below the laid-out place and tweens back: a row at y -300 starts at -390. The
    // place is read first, because the next line overwrites it.
    const engine::Vector2 home = row->anchoredPosition;
    row->SetAnchoredPosition({home.x, home.y - RISE});
    engine::tween::AnchorPos(row, home, RISE_SECONDS);
}

}  // namespace game
