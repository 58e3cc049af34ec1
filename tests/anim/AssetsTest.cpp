// The registry of embedded things: the texture cache and its scale factor,
// the sound table, the bitmap font, and the skeleton data parsed aside.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "AnimTestKit.hpp"
#include "Assets.hpp"
#include "Game/utilities/Utilities.hpp"
#include "QuellarResource.hpp"
#include "engine/Harness.hpp"
#include "engine/TextField.hpp"

namespace {

// Assets, engine::Fonts and the QuellarResource factories keep static state that outlives a test,
// so the fixture clears it on both sides; otherwise a cached texture or a registered font from one
// test would decide the result of the next.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.put("embedded/ready.png", animtest::pngBytes(8, 6));
        // Twice the pixels of the 8 x 6 bitmap in each direction, so that either copy gives the
        // same size in units.
        dir.put("embedded/ready@2x.png", animtest::pngBytes(16, 12));
        dir.put("embedded/DesyrelTexture.png", animtest::pngBytes(8, 8, 0xffffffff));
        animtest::writeText(
            dir.path() / "embedded/DesyrelXml.xml",
            R"(<font><info face="desyrel" size="8"/><common lineHeight="8" base="6"/>)"
            R"(<chars count="1"><char id="65" x="0" y="0" width="4" height="4" )"
            R"(xoffset="0" yoffset="0" xadvance="5"/></chars></font>)");
        Assets::reset();
        engine::Fonts::unregisterBitmapFont("desyrel");
    }
    void TearDown() override {
        Assets::reset();
        engine::Fonts::unregisterBitmapFont("desyrel");
        QuellarResource::factory.reset();
        QuellarResource::factory2.reset();
    }
    // Declared before h, whose initializer reads its path. Destruction runs the other way round,
    // so the harness is gone before the directory is deleted.
    animtest::AppDir dir;
    engine::Harness h{engine::HarnessOptions{.appDir = dir.str()}};
};

TEST_F(AssetsTest, TextureIsMadeOncePerKeyAndANewFactorEmptiesTheCache) {
    engine::TexturePtr first = Assets::getTexture("ready");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Assets::getTexture("ready"), first);
    EXPECT_FLOAT_EQ(first->width(), 8);

    struct Case {
        double written;
        int kept;
    };
    // The fraction is cut off, not rounded, and anything below 1 is kept as 1: 2.9 gives 2, 0.5
    // and -3 give 1. The last three cases all keep 1, yet each write must still dispose the cached
    // texture.
    const Case cases[] = {{2.9, 2}, {1.6, 1}, {3.2, 3}, {2.0, 2}, {0.5, 1}, {0, 1}, {-3, 1}};
    engine::TexturePtr previous = first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Assets::setContentScaleFactor(c.written);
        EXPECT_EQ(Assets::contentScaleFactor(), c.kept);
        EXPECT_TRUE(previous->disposed());
        engine::TexturePtr now = Assets::getTexture("ready");
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, previous);
        // The sharper copy above factor 1 keeps the size: w / factor units of the 1x bitmap.
        EXPECT_FLOAT_EQ(now->width(), 8.0f / float(c.kept));
        // At factor 3 the 6 pixel height becomes 2 units.
        EXPECT_FLOAT_EQ(now->height(), 6.0f / float(c.kept));
        previous = now;
    }
}

TEST_F(AssetsTest, OnlyBitmapsBecomeTextures) {
    EXPECT_EQ(Assets::getTexture("DesyrelXml"), nullptr);     // bytes of a document
    EXPECT_EQ(Assets::getTexture("BackgroundMap"), nullptr);  // no file in this directory
    EXPECT_EQ(Assets::getTexture("noSuchKey"), nullptr);
    dir.put("embedded/BackgroundMap.png", animtest::pngBytes(4, 4));
    EXPECT_NE(Assets::getTexture("BackgroundMap"), nullptr);  // nothing was cached for it
}

TEST_F(AssetsTest, BitmapFontIsRegisteredOnce) {
    Assets::loadBitmapFonts();
    auto font = engine::Fonts::bitmapFont("desyrel");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(Assets::bitmapFontLoaded());
    // Taking the font away behind the back of Assets makes a second registration visible. The next
    // load must not bring it back, which is also why the fixture needs both Assets::reset() and
    // the unregistering.
    engine::Fonts::unregisterBitmapFont("desyrel");
    Assets::loadBitmapFonts();
    EXPECT_EQ(engine::Fonts::bitmapFont("desyrel"), nullptr);
}

TEST_F(AssetsTest, SoundKeysOutsideTheTableRaiseSoundNotFound) {
    Assets::prepareSounds();
    for (const char* key : Assets::SOUND_KEYS) EXPECT_EQ(Assets::getSound(key)->key(), key);
    // The message has to carry the key exactly as given; for the empty key it ends right after
    // "Sound not found: ". The try block is there to compare that text, as EXPECT_THROW checks
    // only the type.
    for (const std::string key : {"Match7", "", "match1"}) {
        SCOPED_TRACE(key);
        try {
            Utilities::playSound(key);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "Sound not found: " + key);
        }
        EXPECT_THROW(Assets::getSound(key), std::invalid_argument);
    }
    Utilities::playSound("Match6");
    auto channel = Utilities::playSoundChanel("battle3", 999);
    EXPECT_EQ(h.audio().playCount("Match6"), 1);
    // Fatal on failure, because the next line calls back() on the list of plays, which must not be
    // empty.
    ASSERT_EQ(h.audio().playCount("battle3"), 1);
    EXPECT_EQ(h.audio().plays.back().loops, 999);
    Utilities::stopSoundChanel(channel);
    // A null channel must be accepted as nothing to stop.
    Utilities::stopSoundChanel(nullptr);
}

TEST_F(AssetsTest, SkeletonDataIsParsedAsideWithNothingWaiting) {
    // One file parses and the other does not, so the test also shows that a failure leaves its
    // neighbour's result alone.
    animtest::writeText(dir.path() / "embedded/ResourcesData.json", R"({"armature":[1,2,3]})");
    animtest::writeText(dir.path() / "embedded/ResourcesData2.json", "{ not json");
    ::testing::internal::CaptureStderr();
    QuellarResource resources;
    // The constructor has returned; the parse lands later, on the main thread.
    EXPECT_FALSE(QuellarResource::factory->parsed);
    EXPECT_FALSE(QuellarResource::factory2->parsed);
    // Lets both results land. Until here neither flag could turn, however quickly the parse itself
    // finished.
    h.settle();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(QuellarResource::factory->parsed);
    EXPECT_EQ(QuellarResource::factory->data["armature"].size(), 3u);
    EXPECT_TRUE(QuellarResource::factory2->failed);
    EXPECT_NE(err.find("ResourcesData2.json"), std::string::npos) << err;
    // Exactly one line in all: the broken file is reported once and the good one says nothing.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
