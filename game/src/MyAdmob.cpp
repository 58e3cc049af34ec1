/*
 * Forwards advert requests to the ads service and acts on its loaded event. The constructor
 * settles on a service, initialises it and registers the listeners before it sets up the
 * interstitial, so an event raised by that last step already finds its handler. A load call leaves
 * the showing to onAdLoaded, which runs when the service reports back.
 */
#include "MyAdmob.hpp"

#include <any>

#include "services/ServiceSettings.hpp"

MyAdmob::MyAdmob(engine::Application* nativeStage, std::shared_ptr<AdsService> service)
    : stage(nativeStage), ADMOB_ID(ServiceSettings::AD_UNIT_ID), service_(std::move(service)) {
    if (!service_) service_ = std::make_shared<NoFillAdsService>();
    service_->initialise(nativeStage, ServiceSettings::ADS_APPLICATION_ID);
    auto on = [this](const char* type, void (MyAdmob::*handler)(engine::Event&)) {
        listeners_.emplace_back(*service_, type,
                                [this, handler](engine::Event& e) { (this->*handler)(e); });
    };
    on(AdsService::AD_CLOSED, &MyAdmob::onAdClosed);
    on(AdsService::AD_FAILED, &MyAdmob::onAdFailed);
    on(AdsService::AD_LEFT_APPLICATION, &MyAdmob::onAdLeftApp);
    on(AdsService::AD_LOADED, &MyAdmob::onAdLoaded);
    on(AdsService::AD_OPENED, &MyAdmob::onAdOpened);
    on(AdsService::BANNER_SIZE_RECEIVED, &MyAdmob::onBannerAdSizeReceived);
    initInterstitial();
}

MyAdmob::~MyAdmob() = default;

void MyAdmob::initInterstitial() {
    service_->initInterstitial(ADMOB_ID);
}

AdRequest MyAdmob::makeRequest() const {
    return AdRequest{ServiceSettings::TEST_DEVICE_IDS, AdGender::Unknown};
}

void MyAdmob::loadInterstitial() {
    service_->loadInterstitial(makeRequest());
}

void MyAdmob::loadBanner() {
    service_->loadBanner(makeRequest());
}

void MyAdmob::onAdLoaded(engine::Event& e) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so such an event is ignored.
    const auto* info = std::any_cast<AdEventInfo>(&e.data());
    if (!info) return;
    if (info->adType == AdType::Interstitial) {
        service_->showInterstitial();
    } else {
        // Every type other than Interstitial lands here and is only positioned.
        service_->setBannerPosition(0, 0);
    }
}
