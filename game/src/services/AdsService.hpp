#pragma once
// An ads service as the game sees one: interstitial adverts (and a banner
// slot nobody uses), loaded in the background and reported by events
// between frames. Event data is AdEventInfo, or BannerSize for the banner's
// size-measured event.
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.hpp"

namespace engine {
class Application;
class MainQueue;
}  // namespace engine

enum class AdType { Interstitial, Banner };
enum class AdGender { Unknown, Male, Female };

struct AdRequest {
    std::vector<std::string> testDevices;
    AdGender gender = AdGender::Unknown;
};

struct AdEventInfo {
    AdType adType = AdType::Interstitial;
    int errorCode = 0;  // AD_FAILED only
};

struct BannerSize {
    int width = 0;
    int height = 0;
};

class AdsService : public engine::EventDispatcher {
public:
    static constexpr const char* AD_CLOSED = "adClosed";
    static constexpr const char* AD_FAILED = "adFailed";
    static constexpr const char* AD_LEFT_APPLICATION = "adLeftApplication";
    static constexpr const char* AD_LOADED = "adLoaded";
    static constexpr const char* AD_OPENED = "adOpened";
    static constexpr const char* BANNER_SIZE_RECEIVED = "bannerAdSizeReceived";
    static constexpr int ERROR_NO_FILL = 3;

    virtual void initialise(engine::Application* stage, const std::string& applicationId) = 0;
    virtual void initInterstitial(const std::string& adUnitId) = 0;
    virtual void loadInterstitial(const AdRequest& request) = 0;
    virtual void showInterstitial() = 0;
    virtual void loadBanner(const AdRequest& request) = 0;
    virtual void setBannerPosition(int x, int y) = 0;
};

// The desktop has no ad network: every load is answered, between frames, by
// a no-fill failure. The game ignores it.
class NoFillAdsService : public AdsService, public std::enable_shared_from_this<NoFillAdsService> {
public:
    // queue: where the answers go; null means the running application's (or
    // at once, when there is none).
    explicit NoFillAdsService(engine::MainQueue* queue = nullptr) : queue_(queue) {}

    void initialise(engine::Application*, const std::string&) override {}
    void initInterstitial(const std::string&) override {}
    void loadInterstitial(const AdRequest&) override { answerNoFill(AdType::Interstitial); }
    void showInterstitial() override {}
    void loadBanner(const AdRequest&) override { answerNoFill(AdType::Banner); }
    void setBannerPosition(int, int) override {}

private:
    void answerNoFill(AdType type);
    engine::MainQueue* queue_;
};
