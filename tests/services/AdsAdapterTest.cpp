// The ads adapter against a fake ads service, and the desktop's no-fill stand-in.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "MyAdmob.hpp"
#include "engine/Async.hpp"
#include "engine/Harness.hpp"
#include "services/AdsService.hpp"
#include "services/ServiceSettings.hpp"

namespace {

// Both the construction test and the teardown test walk this list, so an event left out of it
// would be checked in neither.
const char* const kAdEvents[] = {AdsService::AD_CLOSED,           AdsService::AD_FAILED,
                                 AdsService::AD_LEFT_APPLICATION, AdsService::AD_LOADED,
                                 AdsService::AD_OPENED,           AdsService::BANNER_SIZE_RECEIVED};

// Loads "in the background": a load is answered only when the test says so.
class FakeAds : public AdsService {
public:
    // Holds the two setup calls only. Loads and shows are recorded elsewhere, which lets the
    // construction test compare the whole list.
    std::vector<std::string> calls;
    engine::Application* stage = nullptr;
    std::string applicationId, adUnitId;
    std::vector<AdRequest> interstitialRequests, bannerRequests;
    int shows = 0;
    std::vector<std::pair<int, int>> bannerPositions;
    bool listenedBeforeSlot = false;

    void initialise(engine::Application* s, const std::string& id) override {
        calls.push_back("initialise");
        stage = s;
        applicationId = id;
    }
    void initInterstitial(const std::string& id) override {
        calls.push_back("initInterstitial");
        adUnitId = id;
        // Starts true and is cleared by the first event type without a listener. It stays true
        // only if the adapter had subscribed to all six before asking for the slot, so that an
        // early answer could not be missed.
        listenedBeforeSlot = true;
        for (const char* type : kAdEvents) listenedBeforeSlot &= hasEventListener(type);
    }
    // Only records the request. No event follows until a test calls report(), so the time between
    // asking and loading is in the test's hands.
    void loadInterstitial(const AdRequest& r) override { interstitialRequests.push_back(r); }
    void showInterstitial() override { ++shows; }
    void loadBanner(const AdRequest& r) override { bannerRequests.push_back(r); }
    void setBannerPosition(int x, int y) override { bannerPositions.emplace_back(x, y); }

    // Listeners run inside this call, so a test can check their effect on the next line. The
    // payload is a std::any so that a test can also send an empty one or one of the wrong type.
    void report(const char* type, std::any data = AdEventInfo{}) {
        dispatchEventWith(type, false, std::move(data));
    }
};

class AdsAdapterTest : public ::testing::Test {
protected:
    // The native stage the adapter is handed is the application itself.
    engine::Harness h;
    // Bound to the harness above, so it must be declared after it: members are initialised in
    // declaration order.
    engine::Application& app = h.app();
    // The fixture shares ownership with the adapter, so the fake can still be questioned and made
    // to report once the adapter is destroyed.
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
};

// The order matters here: the service gets the application and its id first, then the listeners
// must be in place, then the slot is made with the advert unit's id.
TEST_F(AdsAdapterTest, ConstructionInitialisesTheServiceThenTheInterstitialSlot) {
    MyAdmob adMob(&app, ads);
    EXPECT_EQ(adMob.stage, &app);
    EXPECT_EQ(ads->stage, &app);
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"initialise", "initInterstitial"}));
    EXPECT_EQ(ads->applicationId, ServiceSettings::ADS_APPLICATION_ID);
    EXPECT_EQ(adMob.ADMOB_ID, ServiceSettings::AD_UNIT_ID);
    EXPECT_EQ(ads->adUnitId, ServiceSettings::AD_UNIT_ID);
    EXPECT_TRUE(ads->listenedBeforeSlot);
    // Construction asks for nothing yet.
    EXPECT_TRUE(ads->interstitialRequests.empty());
    EXPECT_TRUE(ads->bannerRequests.empty());
}

TEST_F(AdsAdapterTest, EveryResultAsksAgainAndEachLoadedAdvertIsShownAtOnce) {
    MyAdmob adMob(&app, ads);
    // In round 2, for example, the request count becomes 2 while shows is still 1, and only the
    // loaded event raises shows to 2.
    for (int battle = 1; battle <= 3; ++battle) {
        adMob.loadInterstitial();
        ASSERT_EQ(ads->interstitialRequests.size(), static_cast<std::size_t>(battle));
        const AdRequest& r = ads->interstitialRequests.back();
        EXPECT_EQ(r.testDevices, ServiceSettings::TEST_DEVICE_IDS);
        EXPECT_EQ(r.gender, AdGender::Unknown);
        EXPECT_EQ(ads->shows, battle - 1);  // nothing is shown before the service says so
        ads->report(AdsService::AD_LOADED, AdEventInfo{AdType::Interstitial});
        EXPECT_EQ(ads->shows, battle);
    }
    // Two requests before either loads: two loads, two adverts.
    adMob.loadInterstitial();
    adMob.loadInterstitial();
    // Three from the loop and two from here: requests made back to back are not merged into one.
    EXPECT_EQ(ads->interstitialRequests.size(), 5u);
    ads->report(AdsService::AD_LOADED, AdEventInfo{AdType::Interstitial});
    ads->report(AdsService::AD_LOADED, AdEventInfo{AdType::Interstitial});
    EXPECT_EQ(ads->shows, 5);
    EXPECT_TRUE(ads->bannerPositions.empty());
}

// Banners and interstitials arrive through the same loaded event, and the ad type in its payload
// is all that tells them apart. Treating every loaded event alike would show an interstitial here.
TEST_F(AdsAdapterTest, ALoadedBannerIsPlacedAtTheTopLeftAndNotShownAsAnInterstitial) {
    MyAdmob adMob(&app, ads);
    adMob.loadBanner();
    ASSERT_EQ(ads->bannerRequests.size(), 1u);
    EXPECT_EQ(ads->bannerRequests[0].testDevices, ServiceSettings::TEST_DEVICE_IDS);
    EXPECT_EQ(ads->bannerRequests[0].gender, AdGender::Unknown);
    ads->report(AdsService::AD_LOADED, AdEventInfo{AdType::Banner});
    EXPECT_EQ(ads->bannerPositions, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(ads->shows, 0);
}

TEST_F(AdsAdapterTest, OtherAdvertEventsChangeNothingAndAFailureIsNotRetried) {
    MyAdmob adMob(&app, ads);
    adMob.loadInterstitial();
    ads->report(AdsService::AD_FAILED,
                AdEventInfo{AdType::Interstitial, AdsService::ERROR_NO_FILL});
    ads->report(AdsService::AD_OPENED);
    ads->report(AdsService::AD_LEFT_APPLICATION);
    ads->report(AdsService::AD_CLOSED);
    ads->report(AdsService::BANNER_SIZE_RECEIVED, BannerSize{320, 50});
    // A loaded event without its ad type is not ours to guess at.
    ads->report(AdsService::AD_LOADED, std::any());
    // An int where the ad type is expected. A std::any_cast to a value throws on a mismatch, so
    // the adapter has to test the payload's type first or the exception would end this test.
    ads->report(AdsService::AD_LOADED, 7);
    // Still the one request made at the top, so the failure did not set off another.
    EXPECT_EQ(ads->interstitialRequests.size(), 1u);
    EXPECT_EQ(ads->shows, 0);
    EXPECT_TRUE(ads->bannerPositions.empty());

    adMob.loadInterstitial();  // the next result asks again
    EXPECT_EQ(ads->interstitialRequests.size(), 2u);
}

TEST_F(AdsAdapterTest, AnAdapterThatIsGoneHearsNoMoreEvents) {
    {
        MyAdmob adMob(&app, ads);
        adMob.loadInterstitial();
    }
    // The adapter left scope at the brace above while the service lives on. The fixture adds no
    // listeners of its own, so one found here would be the adapter's, and the report below would
    // call it.
    for (const char* type : kAdEvents) EXPECT_FALSE(ads->hasEventListener(type)) << type;
    ads->report(AdsService::AD_LOADED, AdEventInfo{AdType::Interstitial});
    EXPECT_EQ(ads->shows, 0);
}

// Counts what the stand-in answers.
struct Answers {
    std::vector<AdEventInfo> failed;
    int loaded = 0;
    // The listeners capture this object's address, so it must not move or be destroyed while the
    // service can still dispatch to it.
    void listen(AdsService& s) {
        s.addEventListener(AdsService::AD_FAILED, [this](engine::Event& e) {
            // The cast throws if the payload is not an AdEventInfo, so the payload's type is
            // checked along with the count.
            failed.push_back(std::any_cast<AdEventInfo>(e.data()));
        });
        s.addEventListener(AdsService::AD_LOADED, [this](engine::Event&) { ++loaded; });
    }
};

TEST(NoFillAdsService, AnswersEveryLoadWithANoFillBetweenFrames) {
    engine::MainQueue queue;
    auto service = std::make_shared<NoFillAdsService>(&queue);
    Answers answers;
    answers.listen(*service);
    service->loadInterstitial({});
    service->loadBanner({});
    service->loadInterstitial({});
    EXPECT_TRUE(answers.failed.empty());  // never inside the call
    // Answers wait in the queue and come out in the order of the loads, which the three type
    // checks below rely on.
    queue.drain();
    ASSERT_EQ(answers.failed.size(), 3u);
    EXPECT_EQ(answers.failed[0].adType, AdType::Interstitial);
    EXPECT_EQ(answers.failed[1].adType, AdType::Banner);
    EXPECT_EQ(answers.failed[2].adType, AdType::Interstitial);
    for (const auto& f : answers.failed) EXPECT_EQ(f.errorCode, AdsService::ERROR_NO_FILL);
    EXPECT_EQ(answers.loaded, 0);

    // An answer still queued when the service goes is dropped.
    service->loadInterstitial({});
    service.reset();
    // The queued answer is still counted as one, though its service no longer exists, so the
    // queued work has to cope with that by itself. The failure count stays at 3.
    EXPECT_EQ(queue.drain(), 1);
    EXPECT_EQ(answers.failed.size(), 3u);
}

// The adapter as the game makes it on the desktop: no service given.
TEST(NoFillAdsService, IsTheDesktopServiceAndTheGameIgnoresItsAnswer) {
    engine::Harness h;
    h.startEmpty();
    MyAdmob adMob(&h.app());
    // The pointer form of dynamic_cast gives null for any other class, so this pins down which
    // service the adapter chose.
    ASSERT_NE(dynamic_cast<NoFillAdsService*>(&adMob.service()), nullptr);
    Answers answers;
    answers.listen(adMob.service());
    adMob.loadInterstitial();
    EXPECT_TRUE(answers.failed.empty());
    // No queue is drained by hand here: stepping the harness by one frame is what delivers the
    // answer.
    h.step();
    ASSERT_EQ(answers.failed.size(), 1u);
    EXPECT_EQ(answers.failed[0].errorCode, AdsService::ERROR_NO_FILL);
    adMob.loadInterstitial();
    h.step();
    // Two loads, two answers. Had the adapter asked again after the first failure, that extra
    // request would have brought a third.
    EXPECT_EQ(answers.failed.size(), 2u);
    EXPECT_EQ(answers.loaded, 0);
}

}  // namespace
