#pragma once
// The coin shop: three tabs (items, coins, character packs) on which coins buy design items and
// character packs for good. One panel, built by BuildShopPage for every scene that has a shop;
// other scenes ask it for one locked item through Constant's pending shop request.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Constant.h"
#include "game/core/ShopCatalog.h"

#include <functional>
#include <optional>
#include <vector>

namespace game {

class RewardedVideo;

// The price label text of an item as a price: digits only, at most 9 of them.
std::optional<int> ReadPrice(std::string_view text);

class ShopPage : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(ShopPage)

    engine::SpritePtr selected, nonSelected;
    engine::Ref<engine::Image> itemBtn, goldBtn, characterBtn;
    engine::Ref<engine::GameObject> item, gold, characterPack;
    engine::Ref<engine::GameObject> buyConfermPop;
    engine::Ref<engine::GameObject> notEnoughCoin;
    engine::Ref<engine::Image> confermimage;
    engine::Ref<engine::Text> confermTxt;
    // On the not-enough-coins pop-up: what was wanted and its price.
    engine::Ref<engine::Image> wantedImage;
    engine::Ref<engine::Text> wantedPriceTxt;
    engine::Ref<engine::Text> coinTxt;
    std::vector<engine::Ref<engine::Text>> tattoPriceTxt, ringPriceTxt, dimondPriceTxt, nailpaperPriceTxt, patternPriceTxt,
        characterPriceTxt;
    std::vector<engine::SpritePtr> charecterPackImg;
    std::int32_t itemPrice = 0;
    std::int32_t itemIndex = 0;
    engine::SpritePtr itemImage;
    ShopItemType _shopItemType = ShopItemType::Ring;
    engine::Ref<engine::GameObject> nointernet;
    engine::Ref<engine::GameObject> adscomplete, adsnotfound;
    engine::Ref<engine::GameObject> playBtn;
    // The shop's own close (its close button and the back key do the same).
    std::function<void()> close;
    // Where the "design and save" way to earn leads, filled in by the scene: the main menu opens
    // its hand chooser; in a design scene it is empty, and closing the shop is the way back.
    std::function<void()> earnByDesign;
    // Plays the free-coins video; without one the offer answers "no video".
    engine::Ref<RewardedVideo> rewardedVideo;

    // Fired after a character pack is bought; the design scenes' tool menus unlock gems and colour
    // stickers on it.
    engine::Event<> onCharacterPurchaseComplete;

    void ItemBtnClick();
    void GoldBtnClick();
    void CharacterPackBtnClick();
    void BuyRing(int index);
    void BuyTatto(int index);
    void BuyDimond(int index);
    void BuyNailpaper(int index);
    void BuyPattern(int index);
    void BuyCharacter(int index);
    void CommonBuyFunction();
    void BuyRingProcessComplete();
    void BuyTattoProcessComplete();
    void BuyDimondProcessComplete();
    void BuyNailpaperProcessComplete();
    void BuyPatternProcessComplete();
    void BuyCharacterProcessComplete();
    void CloseShopPage();
    // The ways to earn coins: a design saved, a match level won (the match menu).
    void EarnByDesign();
    void ChangeScene();
    void ConfermPopValueSet();
    void CharacterPurchaseComplete();
    void WatchAVideo();
    void VideoAdsComplete();
    void VideoAdsNotFound();

    engine::Routine PendingRequest();
    engine::Routine CoinAnimation(int oldCoins, int newCoins);

    void OnEnable() override;
    void Start() override;

    // The price labels of a family, in item-number order.
    std::vector<engine::Ref<engine::Text>>& PriceLabels(ShopItemType type);

private:
    GameData* Data() const;
    void Offer(ShopItemType type, int index);
    void CompletePurchase(ShopItemType type);
    // The button of an item (the price label's parent; for packs its grandparent).
    engine::Button* ItemButton(ShopItemType type, int number);
    void MarkBought(ShopItemType type, int number);
    void SelectTab(engine::Image* active);
};

// Lifts its row into place when it starts (a quick settle, the same for every row).
class ShopItemScroll : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(ShopItemScroll)
    void Start() override;
};

}  // namespace game
