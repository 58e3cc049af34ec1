#pragma once
// A game-services service (sign-in and leaderboards) as a connected adapter
// would use it. The game connects none; this is the seam for one.
#include <string>

#include "engine/Event.hpp"

class GameServicesService : public engine::EventDispatcher {
public:
    enum class InitResult {
        Success,
        ServiceMissing,
        ServiceUpdating,
        VersionUpdateRequired,
        ServiceDisabled,
        ServiceInvalid,
    };
    // data: InitResult
    static constexpr const char* INIT_RESULT = "initResult";
    // data: bool, whether a silent login can go ahead
    static constexpr const char* SILENT_LOGIN_ATTEMPT = "silentLoginAttempt";
    static constexpr const char* LOGIN = "login";
    static constexpr const char* LOGIN_ERROR = "loginError";
    static constexpr const char* SCORE_SUBMITTED = "scoreSubmitted";
    static constexpr const char* PLAYER_SCORE_LOADED = "playerScoreLoaded";
    static constexpr const char* METADATA_LOADED = "leaderboardMetadataLoaded";
    static constexpr const char* SCORES_LOADED = "leaderboardScoresLoaded";
    static constexpr const char* LEADERBOARD_DISMISSED = "leaderboardDismissed";

    virtual void initialise() = 0;
    virtual void login() = 0;
    virtual void submitScore(const std::string& leaderboardId, double score,
                             const std::string& tag) = 0;
    // Loads every leaderboard and shows them in the service's own window.
    virtual void showLeaderboards() = 0;
};
