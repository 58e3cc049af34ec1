// Packages that cannot be used: each is refused with one line naming the
// package and the reason, the object stays empty, its callback never runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "AnimTestKit.hpp"
#include "Game/base/KivObject.hpp"
#include "engine/Harness.hpp"

namespace {

using animtest::Bytes;

// reason is looked for as a substring, so it needs to hold just the part of the line that
// identifies the refusal.
struct BadCase {
    const char* file;    // under ui/
    const char* reason;  // expected in the line
    Bytes bytes;         // empty: no file at all
};

// Nearly every case takes a copy of one good package and spoils a single thing, so that the
// expected reason is the only one there is to report.
std::vector<BadCase> badCases() {
    auto good = animtest::describe({{"clip", 2}});
    const Bytes goodZip = animtest::zipBytes(animtest::entries(good));

    auto ghost = good;
    // The bad reference sits in the second frame, so a check of first frames alone would miss it.
    ghost.timelines[0].frames[1][0].ref = "ghost";
    auto outside = good;
    // The region is 8 pixels wide on an 8 pixel page, so it would span 100 to 108.
    outside.regions[0].at[0].x = 100;
    auto empty = good;
    empty.timelines.clear();
    auto huge = animtest::entries(good);
    // entries() puts the description at index 0 and the pages after it, so index 1 is
    // atlas1_0.png.
    huge[1].bytes = animtest::pngClaiming(100000, 100000);
    // Numbers the reader cannot hold in its fields.
    nlohmann::json farOff = good;
    // 4e9 is above 2,147,483,647, the largest signed 32-bit value. This case and the next are
    // edited as JSON, since the schema structs could not carry such numbers into the text.
    farOff["regions"][0]["at"][0]["x"] = 4e9;
    nlohmann::json fraction = good;
    fraction["timelines"][0]["frames"][0][0]["id"] = 1.5;
    // A page whose pixel data is damaged inside a well-formed zip entry.
    auto brokenPage = animtest::entries(good);
    {
        Bytes& png = brokenPage[1].bytes;
        const char idat[] = {'I', 'D', 'A', 'T'};
        // In a PNG the four letters of the chunk type come right before the chunk's data, so at +
        // 8 is the fifth data byte. The flip happens before zipping, so the zip checksum matches
        // the damaged bytes and only decoding the image can fail.
        auto at = std::search(png.begin(), png.end(), idat, idat + 4);
        if (at + 8 < png.end()) *(at + 8) ^= 0x5a;
    }
    auto noDescription = animtest::entries(good);
    noDescription.erase(noDescription.begin());

    // Half of an archive lacks the zip directory, which stands at its end. The missing and the
    // zero case both have empty bytes; the test tells them apart by file name.
    return {
        {"missing.zip", "No such file", {}},
        {"truncated.zip", "zip", Bytes(goodZip.begin(), goodZip.begin() + goodZip.size() / 2)},
        {"text.zip", "not a zip archive", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}},
        {"zero.zip", "empty file", Bytes{}},
        {"unparsed.zip", "description does not parse",
         animtest::zipBytes(animtest::entries("{oops"))},
        {"wrongshape.zip", "description malformed",
         animtest::zipBytes(animtest::entries(R"({"format":"m3pkg","version":1,"atlases":3})"))},
        {"nodesc.zip", "package.json missing", animtest::zipBytes(noDescription)},
        {"faroff.zip", "number out of range", animtest::zipBytes(animtest::entries(farOff.dump()))},
        {"fraction.zip", "number out of range",
         animtest::zipBytes(animtest::entries(fraction.dump()))},
        {"ghost.zip", "missing region ghost", animtest::zipBytes(animtest::entries(ghost))},
        {"outside.zip", "outside its page", animtest::zipBytes(animtest::entries(outside))},
        {"huge.zip", "claims 100000x100000 px", animtest::zipBytes(huge)},
        {"brokenpage.zip", "atlas1_0.png does not decode", animtest::zipBytes(brokenPage)},
        {"empty.zip", "no timeline", animtest::zipBytes(animtest::entries(empty))},
    };
}

TEST(BadPackage, RefusedWithOneLineAndTheObjectStaysEmpty) {
    animtest::AppDir dir;
    const auto cases = badCases();
    for (const BadCase& c : cases) {
        // "zero.zip" is a file with no bytes; "missing.zip" is no file at all.
        if (std::string(c.file) != "missing.zip") dir.put(std::string("ui/") + c.file, c.bytes);
    }
    // One harness serves all cases, so a refused package must not disturb the loading of the next.
    engine::Harness h{engine::HarnessOptions{.appDir = dir.str()}};
    h.startEmpty();
    for (const BadCase& c : cases) {
        const std::string name = std::string("ui/") + c.file;
        SCOPED_TRACE(name);
        ::testing::internal::CaptureStderr();
        int calls = 0;
        auto kiv = std::make_shared<KivObject>(name);
        kiv->addCallBack([&] { ++calls; });
        h.stage().addChild(kiv);
        h.settle();
        // Further steps after loading has settled, to catch a callback or a clip that would turn
        // up late.
        h.step(30);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(kiv->kivClip, nullptr);
        EXPECT_EQ(kiv->kivBundle, nullptr);
        EXPECT_EQ(kiv->numChildren(), 0);
        // Counting line ends catches a refusal reported twice as well as one that is silent.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(name), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        // The stage is shared by the cases, so each object is taken off before the next one is
        // added.
        kiv->destroy();
        kiv->removeFromParent();
    }
}

}  // namespace
