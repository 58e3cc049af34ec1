#pragma once
// Identifiers the outside services need. The values are placeholders that
// are safe to ship in a desktop build: the ads ones are the ad network's
// published sample identifiers, which only ever serve test adverts. Replace
// them for a store build (README, "Build settings").
#include <string>
#include <vector>

struct ServiceSettings {
    // The ads application identifier (sample application).
    static inline const std::string ADS_APPLICATION_ID = "ca-app-pub-3940256099942544~3347511713";
    // The ad unit of the interstitial (and banner) slot (sample interstitial unit).
    static inline const std::string AD_UNIT_ID = "ca-app-pub-3940256099942544/1033173712";
    // Devices the ads service treats as test devices: the emulator's identifier.
    static inline const std::vector<std::string> TEST_DEVICE_IDS = {
        "B3EEABB8EE11C2BE770B684D95219ECB"};
    // The leaderboard that a connected game-services adapter submits to.
    static inline const std::string LEADERBOARD_ID = "LEADERBOARD_ID_NOT_SET";
    // The social-network application identifier of a connected adapter.
    static inline const std::string SOCIAL_APPLICATION_ID = "SOCIAL_APP_ID_NOT_SET";
};
