#include "game/shop/ShopPanel.h"

#include "engine/io/Log.h"
#include "engine/render/Resources.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "game/design/Thumbnail.h"
#include "game/menus/PressFeedback.h"
#include "game/scenes/SceneKit.h"
#include "game/shop/RewardedVideo.h"

#include <array>
#include <string>

namespace game {
namespace {

using engine::Vector2;

constexpr Vector2 SCREEN{1080, 1920};
constexpr Vector2 CARD_SIZE{1040, 1760};
constexpr Vector2 TAB_SIZE{300, 150};
constexpr float TAB_Y = -110, TAB_STEP = 320;
constexpr Vector2 CLOSE_POSITION{-70, -70}, ROUND_BUTTON{170, 170};
constexpr Vector2 COUNTER_POSITION{0, -270}, COUNTER_SIZE{380, 130};
constexpr float PAGE_TOP = 360;  // below the tabs and the counter
constexpr Vector2 CELL_SIZE{290, 290};
constexpr float CELL_STEP_X = 310, CELL_STEP_Y = 310, HEADER_HEIGHT = 170;
constexpr int ICON_THUMBNAIL_STEP = 2;  // item pictures at half size in their 170-unit icons
constexpr Vector2 PACK_SIZE{460, 330};
constexpr float PACK_STEP_X = 480, PACK_STEP_Y = 360;
constexpr Vector2 POP_SIZE{860, 900};
constexpr float PRICE_FONT = 64, COUNTER_FONT = 80;

void Hide(engine::GameObject* go) { go->SetActive(false); }

using kit::Tappable;
engine::RectTransform* Rect(engine::Component* c) { return kit::RectOf(c); }

engine::RectTransform* PopUp(const std::string& name, engine::Transform* parent, Vector2 size) { return kit::MakePopUp(name, parent, size); }

// A pop-up with one picture and a tick that closes it.
engine::GameObject* NoticePop(const std::string& name, engine::Transform* parent, const char* icon, const std::string& words) {
    engine::RectTransform* card = PopUp(name, parent, POP_SIZE);
    kit::MakeImage("Icon", card, icon, kit::CENTER, {0, 150}, {260, 260});
    kit::MakeText("Message", card, words, 64, kit::PLUM, kit::CENTER, {0, -70}, {760, 160});
    engine::GameObject* pop = card->parent()->gameObject();
    engine::Ref<engine::GameObject> ref(pop);
    Tappable(kit::MakeButton("Close", card, "UI/Button/tick", kit::CENTER, {0, -290}, ROUND_BUTTON,
                             [ref] { if (ref) ref->SetActive(false); }));
    Hide(pop);
    return pop;
}

// A vertical scroll area filling the page below the tabs; returns its content.
engine::RectTransform* ScrollArea(engine::Transform* page, float contentHeight) {
    engine::RectTransform* viewport = kit::MakeFill("Viewport", page);
    viewport->gameObject()->AddComponent<engine::RectMask>();
    engine::Image* hit = viewport->gameObject()->AddComponent<engine::Image>();
    hit->color = {1, 1, 1, 0};
    hit->raycastTarget = true;  // the finger drags the list anywhere on it
    engine::RectTransform* list = kit::MakeRect("Content", viewport, kit::TOP, {0, 0}, {CARD_SIZE.x, contentHeight});
    list->pivot = {0.5f, 1};
    list->anchoredPosition = {0, 0};
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = list;
    scroll->horizontal = false;
    return list;
}

using BuyFn = void (ShopPage::*)(int);
struct FamilyScene {
    ShopItemType type;
    const char* handler;
    const char* labelName;
    const char* tabIcon;
    BuyFn buy;
};
constexpr std::array<FamilyScene, 5> ITEM_FAMILIES{{
    {ShopItemType::Ring, "BuyRing", "ringPriceTxt", "UI/Tab/ring", &ShopPage::BuyRing},
    {ShopItemType::Tatto, "BuyTatto", "tattoPriceTxt", "UI/Tab/tattoo", &ShopPage::BuyTatto},
    {ShopItemType::Dimond, "BuyDimond", "dimondPriceTxt", "UI/Tab/diamond", &ShopPage::BuyDimond},
    {ShopItemType::Nailpaper, "BuyNailpaper", "nailpaperPriceTxt", "UI/Tab/nailpaper", &ShopPage::BuyNailpaper},
    {ShopItemType::Pattern, "BuyPattern", "patternPriceTxt", "UI/Tab/pattern", &ShopPage::BuyPattern},
}};

void BuildItemsPage(ShopPage& shop, engine::Transform* card) {
    engine::RectTransform* page = kit::MakeRect("item", card, kit::CENTER, {0, -PAGE_TOP / 2}, {CARD_SIZE.x, CARD_SIZE.y - PAGE_TOP});
    shop.item = page->gameObject();
    float height = 0;
    for (const FamilyScene& f : ITEM_FAMILIES)
        height += HEADER_HEIGHT + static_cast<float>((FamilyOf(f.type).count + 2) / 3) * CELL_STEP_Y;
    engine::RectTransform* list = ScrollArea(page, height);
    engine::Ref<ShopPage> handler(&shop);
    float y = 0;
    for (const FamilyScene& f : ITEM_FAMILIES) {
        const ShopFamily& family = FamilyOf(f.type);
        const float rows = static_cast<float>((family.count + 2) / 3);
        engine::RectTransform* section =
            kit::MakeRect(std::string(f.labelName) + "Row", list, kit::TOP, {0, -y - (HEADER_HEIGHT + rows * CELL_STEP_Y) / 2},
                          {CARD_SIZE.x, HEADER_HEIGHT + rows * CELL_STEP_Y});
        section->gameObject()->AddComponent<ShopItemScroll>();
        kit::MakeImage("Header", section, f.tabIcon, kit::TOP, {0, -HEADER_HEIGHT / 2}, {140, 140});
        auto& labels = shop.PriceLabels(f.type);
        for (int i = 0; i < family.count; ++i) {
            const int number = family.firstNumber + i;
            const Vector2 at{(static_cast<float>(i % 3) - 1) * CELL_STEP_X,
                             -HEADER_HEIGHT - (static_cast<float>(i / 3) + 0.5f) * CELL_STEP_Y};
            const BuyFn buy = f.buy;
            engine::Button* cell = Tappable(kit::MakeButton(std::string(f.handler) + "#" + std::to_string(number), section,
                                                            "UI/ItemCell", kit::TOP, at, CELL_SIZE,
                                                            [handler, buy, number] { if (handler) (handler.get()->*buy)(number); }));
            // Child order is the cell's contract: 2 is the bought mark, 3 the icon.
            kit::MakeImage("Coin", cell->transform(), "UI/Coin", kit::BOTTOM, {-70, 45}, {64, 64});
            labels.push_back(kit::MakeText(f.labelName, cell->transform(), std::to_string(LadderPrice(f.type, number)), PRICE_FONT,
                                           kit::PLUM, kit::BOTTOM, {30, 45}, {150, 80}));
            Hide(kit::MakeImage("Tick", cell->transform(), "UI/Tick", kit::CENTER, {90, 90}, {96, 96})->gameObject());
            const bool tinted = f.type == ShopItemType::Pattern && (number < 30 || number > 32);
            // A small copy of the item's picture: the shop does not keep every full-size picture.
            engine::Image* icon = kit::MakeImage("Icon", cell->transform(), "", kit::CENTER, {0, 30}, {170, 170},
                                                 tinted ? kit::LAVENDER : engine::Color::white());
            const std::string picture = std::string(family.iconPath) + std::to_string(number);
            icon->sprite = LoadThumbnail(picture, ICON_THUMBNAIL_STEP);
            if (!icon->sprite) engine::LogError("Missing shop picture " + picture);
        }
        y += HEADER_HEIGHT + rows * CELL_STEP_Y;
    }
}

void BuildCharacterPage(ShopPage& shop, engine::Transform* card) {
    engine::RectTransform* page =
        kit::MakeRect("characterPack", card, kit::CENTER, {0, -PAGE_TOP / 2}, {CARD_SIZE.x, CARD_SIZE.y - PAGE_TOP});
    shop.characterPack = page->gameObject();
    engine::RectTransform* list = ScrollArea(page, 5 * PACK_STEP_Y + 40);
    engine::Ref<ShopPage> handler(&shop);
    for (int i = 0; i < 9; ++i) {
        const Vector2 at{(i % 2 == 0 ? -0.5f : 0.5f) * PACK_STEP_X, -40 - (static_cast<float>(i / 2) + 0.5f) * PACK_STEP_Y};
        const std::string picture = "UI/Pack/" + std::to_string(i);
        shop.charecterPackImg.push_back(engine::Resources::LoadSprite(picture));
        engine::Button* pack = Tappable(kit::MakeButton("BuyCharacter#" + std::to_string(i), list, picture, kit::TOP,
                                                        i == 8 ? Vector2{0, at.y} : at, PACK_SIZE,
                                                        [handler, i] { if (handler) handler->BuyCharacter(i); }));
        engine::Image* tag = kit::MakeImage("PriceTag", pack->transform(), "UI/CoinCounter", kit::BOTTOM, {0, 20}, {300, 100});
        kit::MakeImage("Coin", tag->transform(), "UI/Coin", kit::CENTER, {-90, 0}, {70, 70});
        shop.characterPriceTxt.push_back(kit::MakeText("characterPriceTxt", tag->transform(),
                                                       std::to_string(LadderPrice(ShopItemType::character, i)), PRICE_FONT,
                                                       kit::PLUM, kit::CENTER, {30, 0}, {180, 90}));
    }
}

void BuildGoldPage(ShopPage& shop, engine::Transform* card) {
    engine::RectTransform* page = kit::MakeRect("gold", card, kit::CENTER, {0, -PAGE_TOP / 2}, {CARD_SIZE.x, CARD_SIZE.y - PAGE_TOP});
    shop.gold = page->gameObject();
    engine::Ref<ShopPage> handler(&shop);
    kit::MakeImage("Coins", page, "UI/Coin", kit::CENTER, {0, 330}, {360, 360});
    kit::MakeText("Reward", page, "+100", 120, kit::PLUM, kit::CENTER, {0, 60}, {500, 160});
    Tappable(kit::MakeButton("WatchAVideo", page, "UI/Button/video", kit::CENTER, {0, -200}, {300, 300},
                             [handler] { if (handler) handler->WatchAVideo(); }));
    engine::Button* play = Tappable(kit::MakeButton("ChangeScene", page, "UI/Button/play", kit::CENTER, {0, -500}, ROUND_BUTTON,
                                                    [handler] { if (handler) handler->ChangeScene(); }));
    shop.playBtn = play->gameObject();
}

void BuildOfferPops(ShopPage& shop, engine::Transform* root) {
    engine::Ref<ShopPage> handler(&shop);
    engine::RectTransform* confirm = PopUp("buyConfermPop", root, POP_SIZE);
    shop.confermimage = kit::MakeImage("confermimage", confirm, "", kit::CENTER, {0, 160}, {320, 320});
    kit::MakeImage("Coin", confirm, "UI/Coin", kit::CENTER, {-110, -90}, {100, 100});
    shop.confermTxt = kit::MakeText("confermTxt", confirm, "0", COUNTER_FONT, kit::PLUM, kit::CENTER, {60, -90}, {260, 120});
    engine::GameObject* confirmPop = confirm->parent()->gameObject();
    engine::Ref<engine::GameObject> confirmRef(confirmPop);
    Tappable(kit::MakeButton("CommonBuyFunction", confirm, "UI/Button/tick", kit::CENTER, {130, -300}, ROUND_BUTTON,
                             [handler] { if (handler) handler->CommonBuyFunction(); }));
    Tappable(kit::MakeButton("Close", confirm, "UI/Button/close", kit::CENTER, {-130, -300}, ROUND_BUTTON,
                             [confirmRef] { if (confirmRef) confirmRef->SetActive(false); }));
    Hide(confirmPop);
    shop.buyConfermPop = confirmPop;

    // Not enough coins: no cross, just the way to more coins.
    engine::RectTransform* poor = PopUp("notEnoughCoin", root, POP_SIZE);
    kit::MakeImage("Coin", poor, "UI/Coin", kit::CENTER, {0, 170}, {280, 280});
    kit::MakeText("Message", poor, "More coins?", 72, kit::PLUM, kit::CENTER, {0, -40}, {700, 120});
    engine::GameObject* poorPop = poor->parent()->gameObject();
    engine::Ref<engine::GameObject> poorRef(poorPop);
    Tappable(kit::MakeButton("GoldBtnClick", poor, "UI/Button/video", kit::CENTER, {130, -290}, ROUND_BUTTON,
                             [handler] { if (handler) handler->GoldBtnClick(); }));
    Tappable(kit::MakeButton("Close", poor, "UI/Button/close", kit::CENTER, {-130, -290}, ROUND_BUTTON,
                             [poorRef] { if (poorRef) poorRef->SetActive(false); }));
    Hide(poorPop);
    shop.notEnoughCoin = poorPop;

    shop.adscomplete = NoticePop("adscomplete", root, "UI/Coin", "+100");
    shop.adsnotfound = NoticePop("adsnotfound", root, "UI/Icon/video", "No video right now");
    shop.nointernet = NoticePop("nointernet", root, "UI/Icon/video", "No internet");
}

}  // namespace

int LadderPrice(ShopItemType type, int number) {
    switch (type) {
    case ShopItemType::Ring: return 100 + 20 * (number - 4);       // 100 … 760
    case ShopItemType::Tatto: return 150 + 20 * (number - 5);      // 150 … 570
    case ShopItemType::Dimond: return 80 + 15 * (number - 4);      // 80 … 350
    case ShopItemType::Nailpaper: return 80 + 20 * (number - 4);   // 80 … 360
    case ShopItemType::Pattern: return 60 + 10 * (number - 4);     // 60 … 440
    case ShopItemType::character: return 900 + 100 * number;       // 900 … 1700
    }
    return 0;
}

ShopPage* BuildShopPage(engine::Transform* canvas, std::function<void()> closed) {
    engine::Image* scrim = kit::MakeImage("shopPannel", canvas, "", kit::CENTER, {}, SCREEN, kit::SCRIM);
    Rect(scrim)->Stretch();
    scrim->raycastTarget = true;
    engine::GameObject* root = scrim->gameObject();
    root->SetActive(false);
    auto* shop = root->AddComponent<ShopPage>();
    engine::Ref<ShopPage> handler(shop);

    engine::Image* card = kit::MakeImage("Card", root->transform(), "UI/Panel", kit::CENTER, {}, CARD_SIZE);
    if (!card->sprite) card->color = kit::CREAM;
    card->raycastTarget = true;
    engine::Transform* body = card->transform();

    shop->selected = engine::Resources::LoadSprite("UI/Pill/pink");
    shop->nonSelected = engine::Resources::LoadSprite("UI/Pill/lavender");
    struct Tab { const char* handler; const char* icon; void (ShopPage::*click)(); engine::Ref<engine::Image> ShopPage::*field; };
    const std::array<Tab, 3> tabs{{{"ItemBtnClick", "UI/Tab/ring", &ShopPage::ItemBtnClick, &ShopPage::itemBtn},
                                   {"GoldBtnClick", "UI/Coin", &ShopPage::GoldBtnClick, &ShopPage::goldBtn},
                                   {"CharacterPackBtnClick", "UI/Portrait/0", &ShopPage::CharacterPackBtnClick, &ShopPage::characterBtn}}};
    for (size_t i = 0; i < tabs.size(); ++i) {
        const auto click = tabs[i].click;
        engine::Button* tab = Tappable(kit::MakeButton(tabs[i].handler, body, "UI/Pill/lavender", kit::TOP,
                                                       {(static_cast<float>(i) - 1) * TAB_STEP - 60, TAB_Y}, TAB_SIZE,
                                                       [handler, click] { if (handler) (handler.get()->*click)(); }));
        kit::MakeImage("Icon", tab->transform(), tabs[i].icon, kit::CENTER, {}, {110, 110});
        (*shop).*(tabs[i].field) = tab->GetComponent<engine::Image>();
    }
    auto onClose = std::make_shared<std::function<void()>>(std::move(closed));
    engine::Ref<engine::GameObject> rootRef(root);
    Tappable(kit::MakeButton("CloseShopPage", body, "UI/Button/close", {1, 1}, CLOSE_POSITION, ROUND_BUTTON,
                             [handler, rootRef, onClose] {
                                 if (handler) handler->CloseShopPage();
                                 if (rootRef) rootRef->SetActive(false);
                                 if (*onClose) (*onClose)();
                             }));
    engine::Image* counter = kit::MakeImage("CoinCounter", body, "UI/CoinCounter", kit::TOP, COUNTER_POSITION, COUNTER_SIZE);
    kit::MakeImage("Coin", counter->transform(), "UI/Coin", kit::CENTER, {-120, 0}, {100, 100});
    shop->coinTxt = kit::MakeText("coinTxt", counter->transform(), "0", COUNTER_FONT, kit::PLUM, kit::CENTER, {40, 0}, {240, 110});

    BuildItemsPage(*shop, body);
    BuildGoldPage(*shop, body);
    BuildCharacterPage(*shop, body);
    BuildOfferPops(*shop, root->transform());

    shop->rewardedVideo = BuildRewardedVideo(*root);
    return shop;
}

RewardedVideo* BuildRewardedVideo(engine::GameObject& host) {
    // The video card covers everything while it plays.
    auto* video = host.AddComponent<RewardedVideo>();
    engine::Image* videoCard = kit::MakeImage("videoCard", host.transform(), "", kit::CENTER, {}, SCREEN, kit::PLUM);
    Rect(videoCard)->Stretch();
    videoCard->raycastTarget = true;
    kit::MakeImage("Icon", videoCard->transform(), "UI/Icon/video", kit::CENTER, {0, 120}, {300, 300});
    kit::MakeText("Label", videoCard->transform(), "Video ad (sample)", 64, engine::Color::white(), kit::CENTER, {0, -150}, {900, 120});
    Hide(videoCard->gameObject());
    video->videoCard = videoCard->gameObject();
    return video;
}

}  // namespace game
