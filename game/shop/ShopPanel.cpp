/*
 * Builds the shop panel in code and wires it to ShopPage, which supplies the behaviour.
 * BuildShopPage makes the hidden root with its tabs, close button and coin counter, then the three
 * pages, the pop-ups and the video card, storing the objects ShopPage needs in its fields.
 * ShopPage relies on the layout made here: price labels in number order, their depth under the
 * button, and the child order of a cell. Buttons call back through a Ref to the page.
 */
#include "game/shop/ShopPanel.h"

#include "engine/io/Log.h"
#include "engine/render/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/AdManager.h"
#include "game/shop/RewardedVideo.h"
#include "game/ui/PressFeedback.h"
#include "game/ui/SceneKit.h"
#include "game/ui/Thumbnail.h"

#include <array>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Vector2;

constexpr Vector2 SCREEN{1080, 1920};
constexpr Vector2 CARD_SIZE{1040, 1760};
constexpr Vector2 TAB_SIZE{270, 150};
// Steps of 290 between tabs 270 wide leave gaps of 20; with the row's shift of 90 the centres fall
// at -380, -90 and 200.
constexpr float TAB_Y = -110, TAB_STEP = 290;
constexpr Vector2 CLOSE_POSITION{-70, -70}, ROUND_BUTTON{170, 170};
constexpr Vector2 COUNTER_POSITION{0, -270}, COUNTER_SIZE{380, 130};
// Each page is the card less this strip, 1760 - 360 = 1400 high, and is moved down by half of it,
// 180, so that its bottom meets the card's.
constexpr float PAGE_TOP = 360;  // below the tabs and the counter
constexpr Vector2 CELL_SIZE{290, 290};
// Cells of 290 on a step of 310 leave gaps of 20, and three columns take 930 of the card's 1040.
constexpr float CELL_STEP_X = 310, CELL_STEP_Y = 310, HEADER_HEIGHT = 170;
constexpr int ICON_THUMBNAIL_STEP = 2;  // item pictures at half size in their 170-unit icons
constexpr Vector2 PACK_SIZE{460, 330};
constexpr float PACK_STEP_X = 480, PACK_STEP_Y = 360;
constexpr Vector2 POP_SIZE{860, 900};
constexpr float PRICE_FONT = 64, COUNTER_FONT = 80, MESSAGE_FONT = 64;
// Inside the card: the tabs' icons and the coin counter's coin and number.
constexpr float TAB_ROW_SHIFT_X = 90;  // the row sits left of centre, clear of the close button
// The panel picture's rim and shadow at the bottom: lists stop above it.
constexpr float PANEL_BOTTOM_RIM = 70;
constexpr Vector2 TAB_ICON_SIZE{110, 110};
constexpr Vector2 COUNTER_COIN_POSITION{-120, 0}, COUNTER_COIN_SIZE{100, 100};
constexpr Vector2 COUNTER_TEXT_POSITION{40, 0}, COUNTER_TEXT_SIZE{240, 110};
// An item cell, from its bottom (price) or centre (mark, picture).
constexpr Vector2 HEADER_ICON_SIZE{140, 140};
constexpr Vector2 CELL_COIN_POSITION{-70, 45}, CELL_COIN_SIZE{64, 64};
constexpr Vector2 CELL_PRICE_POSITION{30, 45}, CELL_PRICE_SIZE{150, 80};
constexpr Vector2 CELL_TICK_POSITION{90, 90}, CELL_TICK_SIZE{96, 96};
constexpr Vector2 CELL_ICON_POSITION{0, 30}, CELL_ICON_SIZE{170, 170};
// A character pack, two to a row with the last one centred; its price tag at the bottom.
constexpr float PACK_LIST_MARGIN = 40;
constexpr Vector2 PRICE_TAG_POSITION{0, 20}, PRICE_TAG_SIZE{300, 100};
constexpr Vector2 TAG_COIN_POSITION{-90, 0}, TAG_COIN_SIZE{70, 70};
constexpr Vector2 TAG_PRICE_POSITION{30, 0}, TAG_PRICE_SIZE{180, 90};
// The coins page.
constexpr Vector2 GOLD_COINS_POSITION{0, 380}, GOLD_COINS_SIZE{300, 300};
constexpr float GOLD_WAYS_Y = -60;
constexpr Vector2 GOLD_DOOR_SIZE{200, 200};
// A way to earn: its door, and the coin and amount under it.
constexpr float WAY_GAP = 36, WAY_LABEL_HEIGHT = 90, WAY_COIN = 60, WAY_FONT = 56;

// The pop-ups: a picture above a message or a price, the buttons in a row below.
constexpr Vector2 NOTICE_ICON_POSITION{0, 150}, NOTICE_ICON_SIZE{260, 260};
constexpr Vector2 NOTICE_MESSAGE_POSITION{0, -70}, NOTICE_MESSAGE_SIZE{760, 160};
constexpr float POP_BUTTON_Y = -290, POP_BUTTON_X = 130, CONFIRM_BUTTON_Y = -300;
constexpr Vector2 CONFIRM_PICTURE_POSITION{0, 160}, CONFIRM_PICTURE_SIZE{320, 320};
constexpr Vector2 CONFIRM_COIN_POSITION{-110, -90}, CONFIRM_COIN_SIZE{100, 100};
constexpr Vector2 CONFIRM_PRICE_POSITION{60, -90}, CONFIRM_PRICE_SIZE{260, 120};
// Not enough coins: the wanted item and its price, so the child sees why.
constexpr Vector2 POOR_PICTURE_POSITION{0, 180}, POOR_PICTURE_SIZE{240, 240};
constexpr Vector2 POOR_COIN_POSITION{-90, 10}, POOR_COIN_SIZE{90, 90};
constexpr Vector2 POOR_PRICE_POSITION{50, 10}, POOR_PRICE_SIZE{220, 110};
constexpr Vector2 POOR_MESSAGE_POSITION{0, -90}, POOR_MESSAGE_SIZE{700, 110};
constexpr float POOR_MESSAGE_FONT = 72, POOR_WAYS_Y = -280;
constexpr Vector2 POOR_DOOR_SIZE{150, 150}, POOR_CLOSE_POSITION{-60, -60}, POOR_CLOSE_SIZE{140, 140};
// The video card over the whole screen.
constexpr Vector2 VIDEO_ICON_POSITION{0, 120}, VIDEO_ICON_SIZE{300, 300};
constexpr Vector2 VIDEO_LABEL_POSITION{0, -150}, VIDEO_LABEL_SIZE{900, 120};

void Hide(engine::GameObject* go) { go->SetActive(false); }

using kit::Tappable;
engine::RectTransform* Rect(engine::Component* c) { return kit::RectOf(c); }

// Returns the inner card, where content goes; the pop-up that is shown and hidden is the card's
// parent.
engine::RectTransform* PopUp(const std::string& name, engine::Transform* parent, Vector2 size, std::string_view titleIcon) {
    return kit::MakePopUp(name, parent, size, "UI/Popup", titleIcon);
}

// A pop-up with one picture and a tick that closes it.
// `key` names the words in the language files; empty for words that stay as they are (numbers).
engine::GameObject* NoticePop(const std::string& name, engine::Transform* parent, const char* icon, const std::string& words,
                              const std::string& key = {}) {
    engine::RectTransform* card = PopUp(name, parent, POP_SIZE, icon);
    kit::MakeImage("Icon", card, icon, kit::CENTER, NOTICE_ICON_POSITION, NOTICE_ICON_SIZE);
    engine::Text* message =
        kit::MakeText("Message", card, words, MESSAGE_FONT, kit::PLUM, kit::CENTER, NOTICE_MESSAGE_POSITION, NOTICE_MESSAGE_SIZE);
    if (!key.empty()) kit::Localized(message, key);
    engine::GameObject* pop = card->parent()->gameObject();
    Tappable(kit::MakeButton("Close", card, "UI/Button/tick", kit::CENTER, {0, POP_BUTTON_Y}, ROUND_BUTTON,
                             kit::Deactivate(pop)));
    Hide(pop);
    return pop;
}

// A vertical scroll area filling the page below the tabs; returns its content.
engine::RectTransform* ScrollArea(engine::Transform* page, float contentHeight) {
    engine::RectTransform* viewport = kit::MakeFill("Viewport", page);
    // Shortening by 70 takes 35 off each end, and the move up by 35 gives the top its share back:
    // the top edge stays and the bottom rises by 70.
    viewport->SetSizeDelta({viewport->sizeDelta.x, -PANEL_BOTTOM_RIM});
    viewport->SetAnchoredPosition({viewport->anchoredPosition.x, PANEL_BOTTOM_RIM / 2});
    engine::Image* hit = viewport->gameObject()->AddComponent<engine::Image>();
    hit->SetColor({1, 1, 1, 0});
    hit->raycastTarget = true;  // the finger drags the list anywhere on it
    engine::RectTransform* list = kit::MakeRect("Content", viewport, kit::TOP, {0, 0}, {CARD_SIZE.x, contentHeight});
    // A pivot at the top centre makes the list hang from the viewport's top edge, so extra height
    // goes downward; the position is set again because it is measured from the pivot.
    list->SetPivot({0.5f, 1});
    list->SetAnchoredPosition({0, 0});
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = list;
    scroll->horizontal = false;
    return list;
}

using BuyFn = void (ShopPage::*)(int);
// One section of the items page per family. `handler` and `labelName` merely name the objects; the
// tap itself calls `buy`, so a new row needs a matching pair of type and function.
struct FamilyScene {
    ShopItemType type;
    const char* handler;
    const char* labelName;
    const char* tabIcon;
    BuyFn buy;
};
// The order here is the order of the sections from top to bottom. Packs are absent, having a page
// and a cell layout of their own.
constexpr std::array<FamilyScene, 5> ITEM_FAMILIES{{
    {ShopItemType::Ring, "BuyRing", "ringPriceTxt", "UI/Tab/ring_plain", &ShopPage::BuyRing},
    {ShopItemType::Tatto, "BuyTatto", "tattoPriceTxt", "UI/Tab/tattoo_plain", &ShopPage::BuyTatto},
    {ShopItemType::Dimond, "BuyDimond", "dimondPriceTxt", "UI/Tab/diamond_plain", &ShopPage::BuyDimond},
    {ShopItemType::Nailpaper, "BuyNailpaper", "nailpaperPriceTxt", "UI/Tab/nailpaper_plain", &ShopPage::BuyNailpaper},
    {ShopItemType::Pattern, "BuyPattern", "patternPriceTxt", "UI/Tab/pattern_plain", &ShopPage::BuyPattern},
}};

// Adds up the whole height first, as the list needs it when made, then places section after
// section with y as the distance already used.
void BuildItemsPage(ShopPage& shop, engine::Transform* card) {
    engine::RectTransform* page = kit::MakeRect("item", card, kit::CENTER, {0, -PAGE_TOP / 2}, {CARD_SIZE.x, CARD_SIZE.y - PAGE_TOP});
    shop.item = page->gameObject();
    // Adding 2 before dividing by 3 rounds rows up: 7 items give 3 rows, 6 give 2. A family of 7
    // thus takes 170 + 3 * 310 = 1100.
    float height = 0;
    for (const FamilyScene& f : ITEM_FAMILIES)
        height += HEADER_HEIGHT + static_cast<float>((FamilyOf(f.type).count + 2) / 3) * CELL_STEP_Y;
    engine::RectTransform* list = ScrollArea(page, height);
    engine::Ref<ShopPage> handler(&shop);
    float y = 0;
    for (const FamilyScene& f : ITEM_FAMILIES) {
        const ShopFamily& family = FamilyOf(f.type);
        const float rows = static_cast<float>((family.count + 2) / 3);
        // The position is the section's centre, measured down from the list's top: with y 1100 and
        // a height of 480 it is -1340.
        engine::RectTransform* section =
            kit::MakeRect(std::string(f.labelName) + "Row", list, kit::TOP, {0, -y - (HEADER_HEIGHT + rows * CELL_STEP_Y) / 2},
                          {CARD_SIZE.x, HEADER_HEIGHT + rows * CELL_STEP_Y});
        section->gameObject()->AddComponent<ShopItemScroll>();
        kit::MakeImage("Header", section, f.tabIcon, kit::TOP, {0, -HEADER_HEIGHT / 2}, HEADER_ICON_SIZE);
        auto& labels = shop.PriceLabels(f.type);
        for (int i = 0; i < family.count; ++i) {
            const int number = family.firstNumber + i;
            // Columns 0 to 2 become -310, 0 and 310, and the half step puts the centre mid-row:
            // index 4 is column 1 of row 1, so it lies at 0, -170 - 465 = -635.
            const Vector2 at{(static_cast<float>(i % 3) - 1) * CELL_STEP_X,
                             -HEADER_HEIGHT - (static_cast<float>(i / 3) + 0.5f) * CELL_STEP_Y};
            const BuyFn buy = f.buy;
            engine::Button* cell = Tappable(kit::MakeButton(std::string(f.handler) + "#" + std::to_string(number), section,
                                                            "UI/ItemCell", kit::TOP, at, CELL_SIZE,
                                                            kit::Bind(handler, buy, number)));
            // Child order is the cell's contract: 2 is the bought mark, 3 the icon.
            kit::MakeImage("Coin", cell->transform(), "UI/Coin", kit::BOTTOM, CELL_COIN_POSITION, CELL_COIN_SIZE);
            // Pushed in number order, because ItemButton finds a label at number minus
            // firstNumber. The text must stay bare digits, as ReadPrice turns it back into the
            // price charged.
            labels.push_back(kit::MakeText(f.labelName, cell->transform(), std::to_string(family.Price(number)), PRICE_FONT,
                                           kit::PLUM, kit::BOTTOM, CELL_PRICE_POSITION, CELL_PRICE_SIZE));
            // Made hidden, and shown by MarkBought as child 2, after the coin and the price. A
            // child added ahead of it would shift both tick and icon.
            Hide(kit::MakeImage("Tick", cell->transform(), "UI/Tick", kit::CENTER, CELL_TICK_POSITION, CELL_TICK_SIZE)->gameObject());
            // Patterns 30 to 32 stay untinted here as in ShopPage::ConfermPopValueSet; change the
            // two ranges together.
            const bool tinted = f.type == ShopItemType::Pattern && (number < 30 || number > 32);
            // A small copy of the item's picture: the shop does not keep every full-size picture.
            engine::Image* icon = kit::MakeImage("Icon", cell->transform(), "", kit::CENTER, CELL_ICON_POSITION, CELL_ICON_SIZE,
                                                 tinted ? kit::LAVENDER : engine::Color::white());
            const std::string picture = std::string(family.pictureFolder) + std::to_string(number);
            icon->SetSprite(LoadThumbnail(picture, ICON_THUMBNAIL_STEP));
            // The cell is kept without its picture, so a missing file costs the icon and the item
            // can still be bought.
            if (!icon->sprite) engine::LogError("Missing shop picture " + picture);
        }
        y += HEADER_HEIGHT + rows * CELL_STEP_Y;
    }
}

void BuildCharacterPage(ShopPage& shop, engine::Transform* card) {
    engine::RectTransform* page =
        kit::MakeRect("characterPack", card, kit::CENTER, {0, -PAGE_TOP / 2}, {CARD_SIZE.x, CARD_SIZE.y - PAGE_TOP});
    shop.characterPack = page->gameObject();
    // Five rows at 360 plus the margin of 40 make 1840. The count is fixed, so packs past number 9
    // would fall below the list's end.
    engine::RectTransform* list = ScrollArea(page, 5 * PACK_STEP_Y + PACK_LIST_MARGIN);
    engine::Ref<ShopPage> handler(&shop);
    const ShopFamily& packs = FamilyOf(ShopItemType::character);
    for (int i = packs.firstNumber; i <= packs.lastNumber(); ++i) {
        // Even numbers go left, odd ones right: pack 3 is in row 1 at x 240, y -40 - 540 = -580.
        const Vector2 at{(i % 2 == 0 ? -0.5f : 0.5f) * PACK_STEP_X, -PACK_LIST_MARGIN - (static_cast<float>(i / 2) + 0.5f) * PACK_STEP_Y};
        const std::string picture = std::string(packs.pictureFolder) + std::to_string(i);
        // The full picture is kept for the offer pop-up, where Offer looks it up by pack number,
        // so these must be added in order.
        shop.charecterPackImg.push_back(engine::Resources::LoadSprite(picture));
        engine::Button* pack = Tappable(kit::MakeButton("BuyCharacter#" + std::to_string(i), list, picture, kit::TOP,
                                                        i == 8 ? Vector2{0, at.y} : at, PACK_SIZE,
                                                        kit::Bind(handler, &ShopPage::BuyCharacter, i)));
        engine::Image* tag = kit::MakeImage("PriceTag", pack->transform(), "UI/CoinCounter", kit::BOTTOM, PRICE_TAG_POSITION, PRICE_TAG_SIZE);
        kit::MakeImage("Coin", tag->transform(), "UI/Coin", kit::CENTER, TAG_COIN_POSITION, TAG_COIN_SIZE);
        // Lies in the tag and not in the button itself, which is why ItemButton climbs two parents
        // for a pack. Pushed in number order like the item prices.
        shop.characterPriceTxt.push_back(kit::MakeText("characterPriceTxt", tag->transform(),
                                                       std::to_string(packs.Price(i)), PRICE_FONT,
                                                       kit::PLUM, kit::CENTER, TAG_PRICE_POSITION, TAG_PRICE_SIZE));
    }
}

// The ways to earn coins as a row of doors, each with what it earns below: a finished design
// saved, a match level won, a video when there are ads, and the daily bonus (a picture only: it
// comes by itself each day). Every door leads there: no page of coins is a dead end.
void BuildWaysToEarn(ShopPage& shop, engine::Transform* parent, float y, Vector2 door) {
    engine::Ref<ShopPage> handler(&shop);
    struct Way { const char* name; const char* sprite; int coins; std::function<void()> onClick; };
    std::vector<Way> ways{{"EarnByDesign", "UI/Button/hand", DESIGN_SAVED_COINS, kit::Bind(handler, &ShopPage::EarnByDesign)},
                          {"ChangeScene", "UI/Button/match", MATCH_WON_COINS, kit::Bind(handler, &ShopPage::ChangeScene)}};
    // Without a provider the row has three ways instead of four, and the centring below adapts.
    if (AdManager::HasProvider())
        ways.push_back({"WatchAVideo", "UI/Button/video", VIDEO_REWARD_COINS, kit::Bind(handler, &ShopPage::WatchAVideo)});
    ways.push_back({"DailyBonus", "UI/DailyBox/3", DAILY_BONUS_COINS.back(), nullptr});
    engine::RectTransform* row = kit::MakeRect("WaysToEarn", parent, kit::CENTER, {0, y}, {CARD_SIZE.x, door.y + WAY_LABEL_HEIGHT});
    const float step = door.x + WAY_GAP;
    for (size_t i = 0; i < ways.size(); ++i) {
        const Way& way = ways[i];
        // Centres the row for any count: doors of 200 step by 236, so four stand at -354, -118,
        // 118 and 354, and three at -236, 0 and 236.
        const float x = (static_cast<float>(i) - static_cast<float>(ways.size() - 1) / 2) * step;
        if (way.onClick) {
            // The door is raised by half the label's height to fill the top of the row: in a row
            // of 290, a door of 200 spans -55 to 145 and the label below takes -145 to -55.
            engine::Button* button = Tappable(kit::MakeButton(way.name, row, way.sprite, kit::CENTER, {x, WAY_LABEL_HEIGHT / 2}, door, way.onClick));
            // Both calls of this function set playBtn, and the pop-up is built after the coins
            // page, so it ends up as the pop-up's door.
            if (std::string_view(way.name) == "ChangeScene") shop.playBtn = button->gameObject();
        } else {
            kit::MakeImage(way.name, row, way.sprite, kit::CENTER, {x, WAY_LABEL_HEIGHT / 2}, door * 0.85f);
        }
        // Under the door, on one line for every way (the daily bonus's picture is smaller).
        engine::RectTransform* label = kit::MakeRect("Earns", row, kit::CENTER, {x, -door.y / 2}, {door.x + WAY_GAP, WAY_LABEL_HEIGHT});
        kit::MakeImage("Coin", label, "UI/Coin", {0, 0.5f}, {WAY_COIN / 2 + 4, 0}, {WAY_COIN, WAY_COIN});
        // The text gets what the coin leaves: in a label 236 wide it spans 60 to 236, centred at
        // 148.
        kit::MakeText("Amount", label, fmt::format("+{}", way.coins), WAY_FONT, kit::PLUM, {0, 0.5f},
                      {WAY_COIN + (door.x + WAY_GAP - WAY_COIN) / 2, 0}, {door.x + WAY_GAP - WAY_COIN, WAY_LABEL_HEIGHT});
    }
}

void BuildGoldPage(ShopPage& shop, engine::Transform* card) {
    engine::RectTransform* page = kit::MakeRect("gold", card, kit::CENTER, {0, -PAGE_TOP / 2}, {CARD_SIZE.x, CARD_SIZE.y - PAGE_TOP});
    shop.gold = page->gameObject();
    kit::MakeImage("Coins", page, "UI/Coin", kit::CENTER, GOLD_COINS_POSITION, GOLD_COINS_SIZE);
    BuildWaysToEarn(shop, page, GOLD_WAYS_Y, GOLD_DOOR_SIZE);
}

// Builds the confirm and not-enough-coins pop-ups and the three notices as children of the root,
// so switching tabs does not hide them with a page. The offer's picture and price are placeholders
// until ConfermPopValueSet fills them.
void BuildOfferPops(ShopPage& shop, engine::Transform* root) {
    engine::Ref<ShopPage> handler(&shop);
    engine::RectTransform* confirm = PopUp("buyConfermPop", root, POP_SIZE, "UI/Icon/shop");
    shop.confermimage = kit::MakeImage("confermimage", confirm, "", kit::CENTER, CONFIRM_PICTURE_POSITION, CONFIRM_PICTURE_SIZE);
    kit::MakeImage("Coin", confirm, "UI/Coin", kit::CENTER, CONFIRM_COIN_POSITION, CONFIRM_COIN_SIZE);
    shop.confermTxt =
        kit::MakeText("confermTxt", confirm, "0", COUNTER_FONT, kit::PLUM, kit::CENTER, CONFIRM_PRICE_POSITION, CONFIRM_PRICE_SIZE);
    engine::GameObject* confirmPop = confirm->parent()->gameObject();
    // No Deactivate here, unlike the cross: CompletePurchase closes the pop-up itself once the
    // item is paid for, already owned or too dear.
    Tappable(kit::MakeButton("CommonBuyFunction", confirm, "UI/Button/tick", kit::CENTER, {POP_BUTTON_X, CONFIRM_BUTTON_Y}, ROUND_BUTTON,
                             kit::Bind(handler, &ShopPage::CommonBuyFunction)));
    Tappable(kit::MakeButton("Close", confirm, "UI/Button/close", kit::CENTER, {-POP_BUTTON_X, CONFIRM_BUTTON_Y}, ROUND_BUTTON,
                             kit::Deactivate(confirmPop)));
    Hide(confirmPop);
    shop.buyConfermPop = confirmPop;

    // Not enough coins: no cross, just the way to more coins.
    engine::RectTransform* poor = PopUp("notEnoughCoin", root, POP_SIZE, "UI/Coin");
    shop.wantedImage = kit::MakeImage("wantedImage", poor, "", kit::CENTER, POOR_PICTURE_POSITION, POOR_PICTURE_SIZE);
    kit::MakeImage("Coin", poor, "UI/Coin", kit::CENTER, POOR_COIN_POSITION, POOR_COIN_SIZE);
    shop.wantedPriceTxt =
        kit::MakeText("wantedPriceTxt", poor, "0", COUNTER_FONT, kit::PLUM, kit::CENTER, POOR_PRICE_POSITION, POOR_PRICE_SIZE);
    kit::Localized(kit::MakeText("Message", poor, "More coins?",
                                 POOR_MESSAGE_FONT, kit::PLUM, kit::CENTER, POOR_MESSAGE_POSITION, POOR_MESSAGE_SIZE),
                   "shop.moreCoins");
    engine::GameObject* poorPop = poor->parent()->gameObject();
    BuildWaysToEarn(shop, poor, POOR_WAYS_Y, POOR_DOOR_SIZE);
    Tappable(kit::MakeButton("Close", poor, "UI/Button/close", {1, 1}, POOR_CLOSE_POSITION, POOR_CLOSE_SIZE, kit::Deactivate(poorPop)));
    Hide(poorPop);
    shop.notEnoughCoin = poorPop;

    // Given no language key: "+100" is a number and needs no translation.
    shop.adscomplete = NoticePop("adscomplete", root, "UI/Coin", fmt::format("+{}", VIDEO_REWARD_COINS));
    shop.adsnotfound = NoticePop("adsnotfound", root, "UI/Icon/video", "No video right now", "shop.noVideo");
    shop.nointernet = NoticePop("nointernet", root, "UI/Icon/video", "No internet", "shop.noInternet");
}

}  // namespace

// `canvas` receives the panel, which stays hidden until a scene activates it; `closed` runs last
// when the shop closes and may be empty.
ShopPage* BuildShopPage(engine::Transform* canvas, std::function<void()> closed) {
    engine::Image* scrim = kit::MakeImage("shopPannel", canvas, "", kit::CENTER, {}, SCREEN, kit::SCRIM);
    // Stretched to the whole parent and catching touches, so taps beside the card do not reach the
    // scene behind.
    Rect(scrim)->Stretch();
    scrim->raycastTarget = true;
    engine::GameObject* root = scrim->gameObject();
    // Hidden before ShopPage is added, so OnEnable and Start wait for the first showing, when the
    // fields they read are filled.
    root->SetActive(false);
    auto* shop = root->AddComponent<ShopPage>();
    engine::Ref<ShopPage> handler(shop);

    engine::Image* card = kit::MakeImage("Card", root->transform(), "UI/Panel", kit::CENTER, {}, CARD_SIZE);
    if (!card->sprite) card->SetColor(kit::CREAM);
    card->raycastTarget = true;
    engine::Transform* body = card->transform();

    shop->selected = engine::Resources::LoadSprite("UI/Pill/pink");
    shop->nonSelected = engine::Resources::LoadSprite("UI/Pill/lavender");
    // Ties a tab's click method to the field that keeps its image, so one loop can build all
    // three; SelectTab later compares those images to mark the active tab.
    struct Tab { const char* handler; const char* icon; void (ShopPage::*click)(); engine::Ref<engine::Image> ShopPage::*field; };
    const std::array<Tab, 3> tabs{{{"ItemBtnClick", "UI/Tab/ring_plain", &ShopPage::ItemBtnClick, &ShopPage::itemBtn},
                                   {"GoldBtnClick", "UI/Coin", &ShopPage::GoldBtnClick, &ShopPage::goldBtn},
                                   {"CharacterPackBtnClick", "UI/Portrait/0", &ShopPage::CharacterPackBtnClick, &ShopPage::characterBtn}}};
    for (size_t i = 0; i < tabs.size(); ++i) {
        const auto click = tabs[i].click;
        engine::Button* tab = Tappable(kit::MakeButton(tabs[i].handler, body, "UI/Pill/lavender", kit::TOP,
                                                       {(static_cast<float>(i) - 1) * TAB_STEP - TAB_ROW_SHIFT_X, TAB_Y}, TAB_SIZE,
                                                       kit::Bind(handler, click)));
        kit::MakeImage("Icon", tab->transform(), tabs[i].icon, kit::CENTER, {}, TAB_ICON_SIZE);
        (*shop).*(tabs[i].field) = tab->GetComponent<engine::Image>();
    }
    // Calling an empty std::function throws, so a no-op takes its place in the sequence.
    if (!closed) closed = [] {};
    // CloseShopPage comes first to settle the banner and clear the opening flags, then the panel
    // is hidden, then the scene's own step runs. The button, the back key and EarnByDesign share
    // this one sequence.
    auto close = kit::Sequence(kit::Bind(handler, &ShopPage::CloseShopPage), kit::Deactivate(root), std::move(closed));
    shop->close = close;
    Tappable(kit::MakeButton("CloseShopPage", body, "UI/Button/close", {1, 1}, CLOSE_POSITION, ROUND_BUTTON, close));
    kit::OnBack(root, close);
    engine::Image* counter = kit::MakeImage("CoinCounter", body, "UI/CoinCounter", kit::TOP, COUNTER_POSITION, COUNTER_SIZE);
    kit::MakeImage("Coin", counter->transform(), "UI/Coin", kit::CENTER, COUNTER_COIN_POSITION, COUNTER_COIN_SIZE);
    shop->coinTxt = kit::MakeText("coinTxt", counter->transform(), "0", COUNTER_FONT, kit::PLUM, kit::CENTER,
                                  COUNTER_TEXT_POSITION, COUNTER_TEXT_SIZE);

    BuildItemsPage(*shop, body);
    BuildGoldPage(*shop, body);
    BuildCharacterPage(*shop, body);
    BuildOfferPops(*shop, root->transform());

    // Made last and on the root, so the video card covers the pop-ups too.
    shop->rewardedVideo = BuildRewardedVideo(*root);
    return shop;
}

// Adds the video to an object of the caller's choosing. The component sits on `host` and not on
// the card, because the card is hidden between videos and Play refuses to run on an inactive
// object.
RewardedVideo* BuildRewardedVideo(engine::GameObject& host) {
    // The video card covers everything while it plays.
    auto* video = host.AddComponent<RewardedVideo>();
    engine::Image* videoCard = kit::MakeImage("videoCard", host.transform(), "", kit::CENTER, {}, SCREEN, kit::PLUM);
    Rect(videoCard)->Stretch();
    videoCard->raycastTarget = true;
    kit::MakeImage("Icon", videoCard->transform(), "UI/Icon/video", kit::CENTER, VIDEO_ICON_POSITION, VIDEO_ICON_SIZE);
    kit::Localized(kit::MakeText("Label", videoCard->transform(), "Video ad (sample)", MESSAGE_FONT, engine::Color::white(), kit::CENTER,
                  VIDEO_LABEL_POSITION, VIDEO_LABEL_SIZE), "shop.videoSample");
    kit::OnBack(videoCard->gameObject(), {});  // the video plays to its end
    Hide(videoCard->gameObject());
    video->videoCard = videoCard->gameObject();
    return video;
}

}  // namespace game
