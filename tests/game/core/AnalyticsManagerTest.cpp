/*
 * Checks what the analytics manager writes for the game's calls, what happens when the remote
 * settings cannot be read, and that only one manager stays active. Start applies the settings,
 * creates the manager and waits for its sign-in and remote fetch, so a test must change the
 * settings before calling it.
 */
#include "engine/core/GameObject.h"
#include "game/core/AnalyticsManager.h"
#include "tests/game/core/GameFixture.h"

using namespace game;
using namespace game::testing;

class AnalyticsManagerTest : public GameTest {
protected:
    AnalyticsManager* Start() {
        Reconfigure();
        auto* manager = engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        Step(4);
        Settle();
        return manager;
    }
};

TEST_F(AnalyticsManagerTest, LinesAreExactlyWhatTheGameSends) {
    AnalyticsManager* analytics = Start();
    analytics->LogEvent("User_share_gallery");
    analytics->LogEventSceneName("Custom Gameplay", std::string("Share Screen"));
    analytics->LogEventSceneName("Gallery");
    analytics->LogEventUserProperty("User_charactertype", std::string(CharacterAnalyticsName(9)));
    std::vector<nlohmann::ordered_json> lines;
    for (auto line : AnalyticsLines()) {
        // The time differs from run to run and would spoil the exact comparisons below.
        line.erase("time");
        lines.push_back(line);
    }
    // Four calls and the sign-in's own line make five; the sign-in comes first because Start waits
    // for it.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["name"], "looker_identifier") << "set once the anonymous sign-in succeeds";
    EXPECT_EQ(lines[0]["value"].get<std::string>().size(), 32u);
    EXPECT_EQ(lines[1], nlohmann::ordered_json::parse(R"({"kind":"event","name":"User_share_gallery","parameters":{}})"));
    EXPECT_EQ(lines[2], nlohmann::ordered_json::parse(R"({"kind":"event","name":"screen_view",
        "parameters":{"screen_name":"Custom Gameplay","screen_class":"Share Screen"}})"));
    EXPECT_EQ(lines[3], nlohmann::ordered_json::parse(R"({"kind":"event","name":"screen_view","parameters":{"screen_name":"Gallery"}})"));
    // Number 9 has no analytics name, and the property is still written, with an empty value.
    EXPECT_EQ(lines[4], nlohmann::ordered_json::parse(R"({"kind":"user_property","name":"User_charactertype","value":""})"));
}

TEST_F(AnalyticsManagerTest, FailedRemoteFetchLeavesBothIdsEmptyAndIsLogged) {
    settings.remoteSettings = data / "missing.json";
    AnalyticsManager* analytics = Start();
    EXPECT_TRUE(analytics->bannerAdId.empty());
    EXPECT_TRUE(analytics->interstitialAdId.empty());
    EXPECT_TRUE(log.ContainsError("FetchComplete was unsuccessful\nLastFetchStatus: Failure"));
}

TEST_F(AnalyticsManagerTest, ASecondManagerRemovesItselfAndStartsNothing) {
    AnalyticsManager* first = Start();
    engine::GameObject::Create("Again")->AddComponent<AnalyticsManager>();
    Step(4);
    EXPECT_EQ(AnalyticsManager::instance.get(), first);
    // A second manager that had begun its start-up would have written another sign-in line.
    int signIns = 0;
    for (const auto& line : AnalyticsLines()) signIns += line["name"] == "looker_identifier";
    EXPECT_EQ(signIns, 1);
}
