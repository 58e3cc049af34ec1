/*
 * Answers an advert request with a no-fill failure, posted to a main queue when one can be found.
 */
#include "services/AdsService.hpp"

#include "engine/Application.hpp"

void NoFillAdsService::answerNoFill(AdType type) {
    engine::MainQueue* queue = queue_;
    if (!queue) {
        if (auto* app = engine::Application::current()) queue = &app->mainQueue();
    }
    const AdEventInfo info{type, ERROR_NO_FILL};
    if (!queue) {
        dispatchEventWith(AD_FAILED, false, info);
        return;
    }
    // The weak reference lets the service be destroyed before its answer runs.
    queue->post([weak = weak_from_this(), info] {
        if (auto self = weak.lock()) self->dispatchEventWith(AD_FAILED, false, info);
    });
}
