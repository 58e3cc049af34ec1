#pragma once
// The ads adapter: asks the ads service for an interstitial advert and shows
// it the moment the service reports it loaded. It keeps no state between
// requests, and nothing in the game waits for or reacts to an advert.
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.hpp"
#include "engine/Lifetime.hpp"
#include "services/AdsService.hpp"

class MyAdmob {
public:
    // nativeStage: the native stage (Main._Stage), handed on to the service.
    // service: the ads service; null means the desktop stand-in (no fill).
    explicit MyAdmob(engine::Application* nativeStage,
                     std::shared_ptr<AdsService> service = nullptr);
    ~MyAdmob();
    MyAdmob(const MyAdmob&) = delete;
    MyAdmob& operator=(const MyAdmob&) = delete;

    // A fresh request and a new load on every call; returns at once.
    void loadInterstitial();
    // Asks the banner slot for a banner. Nothing calls it: the game shows none.
    void loadBanner();
    void initInterstitial();

    engine::Application* stage;
    std::string ADMOB_ID;

    AdsService& service() { return *service_; }

private:
    AdRequest makeRequest() const;
    void onAdLoaded(engine::Event& e);
    // The other advert events and the banner size have no action.
    void onAdClosed(engine::Event&) {}
    void onAdFailed(engine::Event&) {}
    void onAdLeftApp(engine::Event&) {}
    void onAdOpened(engine::Event&) {}
    void onBannerAdSizeReceived(engine::Event&) {}

    std::shared_ptr<AdsService> service_;
    // Declared after the service they listen to, so they go first.
    std::vector<engine::ScopedListener> listeners_;
};
