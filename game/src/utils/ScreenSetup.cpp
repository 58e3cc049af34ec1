/*
 * Divides the density by a base to get a scale bucket, then derives the whole-unit stage size, the
 * asset scale and the viewport from that bucket.
 */
#include "utils/ScreenSetup.hpp"

#include <algorithm>
#include <cmath>

double ScreenSetup::bucketFor(double exact) {
    if (exact < 1.25) return 1;
    if (exact < 1.75) return 1.5;
    return std::floor(exact + 0.5);
}

ScreenSetup::ScreenSetup(std::uint32_t w, std::uint32_t h, std::vector<double> assetScales,
                         double screenDPI, double deviceDpi, const std::string& osName) {
    const double dpi = screenDPI > 0 ? screenDPI : deviceDpi;
    if (assetScales.empty()) assetScales = {1};
    const double base = osName.find("iPad") != std::string::npos ? 130 : 160;
    scale_ = bucketFor(dpi / base);
    stageWidth_ = std::floor(w / scale_);
    stageHeight_ = std::floor(h / scale_);
    std::sort(assetScales.begin(), assetScales.end(), std::greater<>());
    assetScale_ = assetScales.front();
    // Going from high to low, the last match is the smallest scale covering the bucket: {1, 2, 3}
    // at 1.5 gives 2. If none does, the largest stays.
    for (double s : assetScales)
        if (s >= scale_) assetScale_ = s;
    viewPort_ = {0, 0, static_cast<float>(stageWidth_ * scale_),
                 static_cast<float>(stageHeight_ * scale_)};
}
