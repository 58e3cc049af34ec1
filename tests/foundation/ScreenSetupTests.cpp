/*
 * Checks how screen size, density and system name become a scale bucket, an asset scale and a
 * viewport in whole stage units.
 */
#include <gtest/gtest.h>

#include "utils/ScreenSetup.hpp"

struct BucketRow {
    double dpi;
    const char* os;
    double bucket;
    double assetScale;
};

TEST(ScreenSetup, DensityTable) {
    // Rows sit on both sides of each bucket limit. With only scales 1 and 2 offered, buckets 1.5
    // and 3 both take assets at 2. The iPad rows land in higher buckets than Linux would at the
    // same density.
    const BucketRow rows[] = {
        {160, "Linux", 1, 1}, {199, "Linux", 1, 1}, {200, "Linux", 1.5, 2}, {279, "Linux", 1.5, 2},
        {280, "Linux", 2, 2}, {399, "Linux", 2, 2}, {400, "Linux", 3, 2},   {480, "Linux", 3, 2},
        {264, "iPad", 2, 2},  {326, "iPad", 3, 2},  {163, "iPad", 1.5, 2},
    };
    for (const auto& r : rows) {
        ScreenSetup s(1280, 720, {1, 2}, r.dpi, 160, r.os);
        EXPECT_EQ(s.scale(), r.bucket) << r.dpi << " " << r.os;
        EXPECT_EQ(s.assetScale(), r.assetScale) << r.dpi << " " << r.os;
    }
}

TEST(ScreenSetup, ViewportsCoverTheScreenAtMost) {
    ScreenSetup a(1280, 720, {1, 2}, 320);
    EXPECT_EQ(a.stageWidth(), 640);
    EXPECT_EQ(a.stageHeight(), 360);
    EXPECT_EQ(a.viewPort().width, 1280);
    EXPECT_EQ(a.viewPort().height, 720);
    // 1281 / 2 is cut to 640 units, which cover 1280 pixels and leave one over.
    ScreenSetup b(1281, 721, {1, 2}, 320);
    EXPECT_EQ(b.viewPort().width, 1280);
    EXPECT_EQ(b.viewPort().height, 720);
    ScreenSetup c(1280, 720, {1, 2}, 240);  // bucket 1.5
    // 1280 / 1.5 = 853.3 is cut to 853, and 853 * 1.5 = 1279.5.
    EXPECT_EQ(c.stageWidth(), 853);
    EXPECT_FLOAT_EQ(c.viewPort().width, 1279.5f);
    EXPECT_EQ(c.viewPort().x, 0);
}

TEST(ScreenSetup, DefaultsForDensityAndScales) {
    // A density of 0 or below uses the device's; no offered scales behaves as [1].
    ScreenSetup s(800, 480, {}, 0, 320);
    EXPECT_EQ(s.scale(), 2);
    EXPECT_EQ(s.assetScale(), 1);
    ScreenSetup t(800, 480, {1, 2}, -5, 160);
    EXPECT_EQ(t.scale(), 1);
}
