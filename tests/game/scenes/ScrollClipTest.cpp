// Rendered off-screen: no pixel of a scrolled list lies outside its scroll view, on each page of the
// shop, whose grids are taller than their panel (kept to a few frames: software GL is slow).
#include "engine/app/Window.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/PictureWriter.h"
#include "game/menus/MainMenu.h"
#include "game/shop/ShopPage.h"
#include "game/scenes/StartupScenes.h"
#include "game/ui/SceneKit.h"
#include "tests/game/core/GameFixture.h"

#include <cmath>

using namespace game;
using namespace game::testing;

namespace {

constexpr int W = 270, H = 480;  // a quarter of the reference: one pixel is four canvas units

class ScrollClipTest : public GameTest {
protected:
    ScrollClipTest() {
        engine::WindowOptions options;
        options.headless = true;
        options.width = W;
        options.height = H;
        std::string error;
        window = engine::Window::Open(options, error);
        if (!window) ADD_FAILURE() << "no off-screen context: " << error;
        scenes::RegisterScenes();
    }
    ~ScrollClipTest() override {
        PictureWriter::Default().Flush();
        world.reset();
        window.reset();
        engine::Resources::UnloadAll();
    }
    std::vector<engine::Color32> Render() {
        engine::Renderer::Get().RenderFrame();
        engine::Texture2D shot(W, H);
        EXPECT_TRUE(shot.ReadPixels({0, 0, static_cast<float>(W), static_cast<float>(H)}, 0, 0));
        const auto pixels = shot.GetPixels32();
        return {pixels.begin(), pixels.end()};
    }
    // The scroll view's list, scrolled to its middle, drawn and not drawn: outside the view's
    // rectangle (one pixel of rounding around it) the two frames are the same, inside they are not.
    void ExpectClipped(engine::ScrollRect& scroll, const std::string& label) {
        ASSERT_TRUE(scroll.content) << label;
        scroll.SetNormalizedPosition({0.5f, 0.5f});
        Step();
        engine::GameObject* list = scroll.content->gameObject();
        const std::vector<engine::Color32> shown = Render();
        list->SetActive(false);  // no step between the frames: everything else stands still
        const std::vector<engine::Color32> hidden = Render();
        list->SetActive(true);
        const engine::Rect view = kit::RectOf(scroll.transform())->ScreenRect();
        int outside = 0, inside = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const size_t i = static_cast<size_t>(y) * W + static_cast<size_t>(x);
                const bool differs = shown[i].r != hidden[i].r || shown[i].g != hidden[i].g || shown[i].b != hidden[i].b;
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const bool within = px > view.x - 1 && px < view.x + view.width + 1 && py > view.y - 1 && py < view.y + view.height + 1;
                if (!differs) continue;
                if (within) ++inside;
                else if (++outside <= 3) ADD_FAILURE() << label << ": list pixel at " << x << "," << y << " outside the view";
            }
        EXPECT_EQ(outside, 0) << label;
        EXPECT_GT(inside, 0) << label << ": the list is drawn at all";
    }
    std::vector<engine::ScrollRect*> ScrollViewsUnder(engine::GameObject& root) {
        std::vector<engine::ScrollRect*> out;
        for (engine::ScrollRect* scroll : root.GetComponentsInChildren<engine::ScrollRect>())
            if (scroll->content) out.push_back(scroll);
        return out;
    }
    std::unique_ptr<engine::Window> window;
};

TEST_F(ScrollClipTest, NoItemOfTheShopsPagesDrawsOutsideItsPanel) {
    if (!window) return;
    world->LoadSceneNow(Constant::MAINMENU);
    StepSeconds(0.5);
    ASSERT_TRUE(MainMenu::instance && MainMenu::instance->shopPannel);
    MainMenu::instance->dailyBonusPop->SetActive(false);
    MainMenu::instance->OpenShop();
    StepSeconds(0.5);  // the rows settle
    auto* shop = MainMenu::instance->shopPannel->GetComponent<ShopPage>();
    for (auto [page, open] : {std::pair{"items", &ShopPage::ItemBtnClick}, std::pair{"character packs", &ShopPage::CharacterPackBtnClick}}) {
        (shop->*open)();
        Step();
        const auto views = ScrollViewsUnder(*shop->gameObject());
        ASSERT_EQ(views.size(), 1u) << page << ": one open scroll view";
        ExpectClipped(*views[0], page);
    }
}

}  // namespace
