/*
 * Runs the sign-in as a chain of events: init asks for the initialisation result, a success
 * registers the remaining listeners, and a refused silent login leads to an explicit one. Scores
 * and the leaderboard go straight to the service without checking how far that chain has come.
 */
#include "MyGoogleplayService.hpp"

#include <any>

#include "services/ServiceSettings.hpp"

MyGoogleplayService::MyGoogleplayService(std::shared_ptr<GameServicesService> service)
    : service_(std::move(service)) {
    init();
}

MyGoogleplayService::~MyGoogleplayService() = default;

void MyGoogleplayService::listen(const char* type, engine::Listener fn) {
    listeners_.emplace_back(*service_, type, std::move(fn));
}

void MyGoogleplayService::init() {
    // A filled listener list doubles as the mark that init has run; the constructor calls it, so a
    // later call on a connected adapter changes nothing.
    if (!service_ || !listeners_.empty()) return;
    // Registered before initialise, so a result raised during that call is not missed.
    listen(GameServicesService::INIT_RESULT, [this](engine::Event& e) { onInitResult(e); });
    service_->initialise();
}

void MyGoogleplayService::onInitResult(engine::Event& e) {
    const auto* result = std::any_cast<GameServicesService::InitResult>(&e.data());
    // Missing, updating, outdated, disabled or invalid: the adapter stays idle.
    if (!result || *result != GameServicesService::InitResult::Success) return;
    listen(GameServicesService::SILENT_LOGIN_ATTEMPT,
           [this](engine::Event& ev) { onSilentLoginAttempt(ev); });
    // Login, its error and the leaderboard results need no action.
    for (const char* type :
         {GameServicesService::LOGIN, GameServicesService::LOGIN_ERROR,
          GameServicesService::SCORE_SUBMITTED, GameServicesService::PLAYER_SCORE_LOADED,
          GameServicesService::METADATA_LOADED, GameServicesService::SCORES_LOADED,
          GameServicesService::LEADERBOARD_DISMISSED}) {
        listen(type, [](engine::Event&) {});
    }
}

void MyGoogleplayService::onSilentLoginAttempt(engine::Event& e) {
    // Three outcomes: false asks for a login, true leaves it to the service, and a payload that is
    // not a bool gives null and does nothing.
    const auto* canLogIn = std::any_cast<bool>(&e.data());
    // When the silent login goes ahead, the service's login event follows by itself.
    if (canLogIn && !*canLogIn) service_->login();
}

void MyGoogleplayService::reportScore(double score) {
    if (service_) service_->submitScore(ServiceSettings::LEADERBOARD_ID, score, SCORE_TAG);
}

void MyGoogleplayService::showLeaderboard() {
    if (service_) service_->showLeaderboards();
}
