// The game-services and social-network adapters: idle without a service, and
// what a connected one does with a fake service.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "ConnectFace.hpp"
#include "MyGoogleplayService.hpp"
#include "services/GameServicesService.hpp"
#include "services/ServiceSettings.hpp"
#include "services/SocialService.hpp"

namespace {

using InitResult = GameServicesService::InitResult;

// One submitScore call as the fake received it. The fields stand in the order of the call's
// arguments, because the fake fills them by position.
struct Score {
    std::string leaderboard;
    double score;
    std::string tag;
};

// Plays a connected service that counts or records each call but never answers by itself.
// initialise() returns without any INIT_RESULT, so the adapter stays waiting until the test sends
// a result through report().
class FakeGameServices : public GameServicesService {
public:
    int initialisations = 0, logins = 0, leaderboardWindows = 0;
    bool initResultHeard = false;  // at the moment initialise() ran
    std::vector<Score> scores;

    void initialise() override {
        ++initialisations;
        // Sampled inside the call: checked only after construction, a listener added too late,
        // once initialise() had returned, would look just like one added in time.
        initResultHeard = hasEventListener(INIT_RESULT);
    }
    void login() override { ++logins; }
    void submitScore(const std::string& id, double score, const std::string& tag) override {
        scores.push_back({id, score, tag});
    }
    void showLeaderboards() override { ++leaderboardWindows; }

    // The std::any holds exactly the type passed in, so callers pass an InitResult or a plain bool
    // and not an int that looks alike. Left out, the payload is an empty std::any.
    void report(const char* type, std::any data = {}) {
        dispatchEventWith(type, false, std::move(data));
    }
};

// INIT_RESULT is left out because the adapter listens for it from the start. The tests check both
// absence and presence through this one list, so an event missing here is covered by neither.
const char* const kAfterSignIn[] = {
    GameServicesService::SILENT_LOGIN_ATTEMPT, GameServicesService::LOGIN,
    GameServicesService::LOGIN_ERROR,          GameServicesService::SCORE_SUBMITTED,
    GameServicesService::PLAYER_SCORE_LOADED,  GameServicesService::METADATA_LOADED,
    GameServicesService::SCORES_LOADED,        GameServicesService::LEADERBOARD_DISMISSED};

TEST(GameServicesAdapter, ConnectedItInitialisesOnceAndListensOnlyAfterSuccess) {
    EXPECT_FALSE(MyGoogleplayService().connected());  // what the game runs with

    // Every other initialisation result ends there.
    for (const InitResult result : {InitResult::ServiceMissing, InitResult::ServiceUpdating,
                                    InitResult::VersionUpdateRequired, InitResult::ServiceDisabled,
                                    InitResult::ServiceInvalid}) {
        SCOPED_TRACE(static_cast<int>(result));
        // A new service and adapter for each result, so that no listener or count carries over
        // from the round before.
        auto service = std::make_shared<FakeGameServices>();
        MyGoogleplayService adapter(service);
        EXPECT_TRUE(adapter.connected());
        EXPECT_EQ(service->initialisations, 1);
        EXPECT_TRUE(service->initResultHeard);  // a result given at once is not missed
        service->report(GameServicesService::INIT_RESULT, result);
        for (const char* type : kAfterSignIn) EXPECT_FALSE(service->hasEventListener(type)) << type;
        // The payload false is what makes a signed-in adapter call login(). Here nobody listens,
        // so the count has to stay at 0.
        service->report(GameServicesService::SILENT_LOGIN_ATTEMPT, false);
        EXPECT_EQ(service->logins, 0);
    }

    auto service = std::make_shared<FakeGameServices>();
    MyGoogleplayService adapter(service);
    // The constructor has already called initialise(), so an explicit init() must leave the count
    // at 1.
    adapter.init();  // already initialised: not again
    EXPECT_EQ(service->initialisations, 1);
    service->report(GameServicesService::INIT_RESULT, InitResult::Success);
    for (const char* type : kAfterSignIn) EXPECT_TRUE(service->hasEventListener(type)) << type;
}

TEST(GameServicesAdapter, LogsInExplicitlyOnlyWhenTheSilentLoginCannot) {
    auto service = std::make_shared<FakeGameServices>();
    MyGoogleplayService adapter(service);
    service->report(GameServicesService::INIT_RESULT, InitResult::Success);
    service->report(GameServicesService::SILENT_LOGIN_ATTEMPT, true);
    EXPECT_EQ(service->logins, 0);  // the service's own login event follows
    service->report(GameServicesService::SILENT_LOGIN_ATTEMPT, false);
    EXPECT_EQ(service->logins, 1);
    // The login and leaderboard results ask for nothing further.
    for (const char* type : kAfterSignIn) {
        // The silent attempt is skipped because it would ask for a login of its own. Going through
        // std::string compares the text and not the pointers. The other events go out with an
        // empty payload, which the adapter has to accept.
        if (std::string(type) != GameServicesService::SILENT_LOGIN_ATTEMPT) service->report(type);
    }
    EXPECT_EQ(service->logins, 1);
    EXPECT_TRUE(service->scores.empty());
    EXPECT_EQ(service->leaderboardWindows, 0);
}

TEST(GameServicesAdapter, ReportsScoresToTheLeaderboardAndShowsItsWindow) {
    auto service = std::make_shared<FakeGameServices>();
    MyGoogleplayService adapter(service);
    service->report(GameServicesService::INIT_RESULT, InitResult::Success);
    // Two reports in a row show that each one is passed on as its own entry, in order: 37 at index
    // 0, then 38 at index 1.
    adapter.reportScore(37);
    adapter.reportScore(38);
    // Has to be an ASSERT: with fewer than two entries the indexing below would read past the end
    // of the vector.
    ASSERT_EQ(service->scores.size(), 2u);
    EXPECT_EQ(service->scores[0].leaderboard, ServiceSettings::LEADERBOARD_ID);
    EXPECT_EQ(service->scores[0].score, 37);
    EXPECT_EQ(service->scores[0].tag, "Score23");
    EXPECT_EQ(service->scores[1].score, 38);
    adapter.showLeaderboard();
    EXPECT_EQ(service->leaderboardWindows, 1);
}

TEST(GameServicesAdapter, AnAdapterThatIsGoneHearsNoMoreEvents) {
    auto service = std::make_shared<FakeGameServices>();
    {
        // The adapter dies at the end of this block while the service lives on through the pointer
        // outside it. A listener left behind would then call into a destroyed object.
        MyGoogleplayService adapter(service);
        service->report(GameServicesService::INIT_RESULT, InitResult::Success);
    }
    // Checked separately, since kAfterSignIn does not contain the one event heard from
    // construction on.
    EXPECT_FALSE(service->hasEventListener(GameServicesService::INIT_RESULT));
    for (const char* type : kAfterSignIn) EXPECT_FALSE(service->hasEventListener(type)) << type;
}

// Keeps every id it is given, so a second initialise() would show up as a second element, and
// keeps the callback so that the test can call it after construction.
class FakeSocial : public SocialService {
public:
    std::vector<std::string> applicationIds;
    Callback callback;
    void initialise(const std::string& id, Callback cb) override {
        applicationIds.push_back(id);
        callback = std::move(cb);
    }
};

TEST(SocialAdapter, ConnectedItInitialisesTheServiceWithACallbackThatTakesAnything) {
    EXPECT_FALSE(ConnectFace().connected());

    auto service = std::make_shared<FakeSocial>();
    ConnectFace adapter(service);
    EXPECT_TRUE(adapter.connected());
    // Comparing the whole vector checks two things at once: the id is right, and there was exactly
    // one call.
    EXPECT_EQ(service->applicationIds,
              std::vector<std::string>{ServiceSettings::SOCIAL_APPLICATION_ID});
    // Stops the test when no callback was handed over, before the lines below try to call it.
    ASSERT_TRUE(service->callback);
    EXPECT_NO_THROW(service->callback({}));
    // An int, a string and a null pointer together: the callback may not rely on the number or the
    // type of its arguments.
    EXPECT_NO_THROW(
        service->callback({std::any(1), std::any(std::string("session")), std::any(nullptr)}));
}

}  // namespace
