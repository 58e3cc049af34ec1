#pragma once
// The game-services adapter (sign-in and a leaderboard). Made without a
// service it is not connected and every operation does nothing, which is
// what the game runs with; a connected one signs in and submits scores.
#include <memory>
#include <vector>

#include "engine/Event.hpp"
#include "engine/Lifetime.hpp"
#include "services/GameServicesService.hpp"

class MyGoogleplayService {
public:
    static constexpr const char* SCORE_TAG = "Score23";

    explicit MyGoogleplayService(std::shared_ptr<GameServicesService> service = nullptr);
    ~MyGoogleplayService();
    MyGoogleplayService(const MyGoogleplayService&) = delete;
    MyGoogleplayService& operator=(const MyGoogleplayService&) = delete;

    void init();
    void reportScore(double score);
    void showLeaderboard();

    bool connected() const { return service_ != nullptr; }

private:
    void listen(const char* type, engine::Listener fn);
    void onInitResult(engine::Event& e);
    void onSilentLoginAttempt(engine::Event& e);

    std::shared_ptr<GameServicesService> service_;
    // Declared after the service they listen to, so they go first.
    std::vector<engine::ScopedListener> listeners_;
};
