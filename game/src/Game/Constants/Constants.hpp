#pragma once
#include <cstdint>

// Size of the logical stage.
class Constants {
public:
    Constants() = delete;
    static constexpr std::int32_t STAGE_WIDTH = 800;
    static constexpr std::int32_t STAGE_HEIGHT = 480;
};
