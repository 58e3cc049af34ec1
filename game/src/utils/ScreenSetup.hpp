#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.hpp"

// Turns the screen's pixel size and density into a scale bucket and the
// viewport the logical stage is stretched over.
class ScreenSetup {
public:
    // screenDPI <= 0 uses the device's density (deviceDpi); osName decides
    // the base density (iPads use 130).
    ScreenSetup(std::uint32_t fullScreenWidth, std::uint32_t fullScreenHeight,
                std::vector<double> assetScales = {}, double screenDPI = -1, double deviceDpi = 160,
                const std::string& osName = "");

    double stageWidth() const { return stageWidth_; }
    double stageHeight() const { return stageHeight_; }
    const engine::Rect& viewPort() const { return viewPort_; }
    double scale() const { return scale_; }
    double assetScale() const { return assetScale_; }

    // The bucket for an exact scale: 1 below 1.25, 1.5 below 1.75, else rounded (half up).
    static double bucketFor(double exactScale);

private:
    double stageWidth_ = 0, stageHeight_ = 0, scale_ = 1, assetScale_ = 1;
    engine::Rect viewPort_;
};
