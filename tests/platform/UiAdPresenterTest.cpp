/*
 * Shows the interstitial, banner and consent cards of UiAdPresenter in a UI scene and looks them
 * up by object name. After each Show call the test steps a frame, then reads rectangles or taps
 * where a button lies on screen.
 */
#include "engine/platform/UiAdPresenter.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UiTest.h"

using namespace engine;
using namespace engine::testing;

class UiAdPresenterTest : public UiTest {
protected:
    // Works out the tap point from the object's current screen rectangle, so the tests do not
    // depend on where a card places its buttons. The object must exist.
    Vector2 CentreOf(const char* name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        Rect r;
        go->transform()->GetScreenRect(r);
        return r.center();
    }
};

TEST_F(UiAdPresenterTest, InterstitialCardClosesOnItsButtonAndBlocksTheGameBelow) {
    UiAdPresenter presenter;
    int closed = 0;
    presenter.ShowInterstitial("unit", [&] { ++closed; });
    Step();
    ASSERT_NE(GameObject::Find("AdInterstitial"), nullptr);
    Tap({20, 20});  // on the shade, not the button
    EXPECT_EQ(closed, 0);
    EXPECT_NE(GameObject::Find("AdInterstitial"), nullptr);
    Tap(CentreOf("CloseAd"));
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(GameObject::Find("AdInterstitial"), nullptr);
}

TEST_F(UiAdPresenterTest, BannerStripSitsAtTheBottomAndHides) {
    UiAdPresenter presenter;
    presenter.ShowBanner("unit", BannerPosition::Bottom);
    Step();
    Rect r;
    GameObject::Find("AdBanner")->transform()->GetScreenRect(r);
    // Screen y counts up from the bottom edge, so a bottom strip starts at 0.
    EXPECT_NEAR(r.y, 0, 1);
    EXPECT_NEAR(r.width, 1080, 1);
    presenter.HideBanner();
    // Checked without a Step: hiding takes the strip away at once.
    EXPECT_EQ(GameObject::Find("AdBanner"), nullptr);
}

TEST_F(UiAdPresenterTest, ConsentCardReportsTheAnswer) {
    UiAdPresenter presenter;
    // Empty means no answer yet, which a plain bool could not tell from a refusal.
    std::optional<bool> answer;
    presenter.ShowConsentForm([&](bool granted) { answer = granted; });
    Step();
    Tap(CentreOf("ConsentNo"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
}
