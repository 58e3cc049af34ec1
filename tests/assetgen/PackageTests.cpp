// The interface packages, font and skeleton data as the game reads them:
// built once into a temporary folder, then opened through the engine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <engine/Image.hpp>
#include <engine/TextField.hpp>
#include <engine/Texture.hpp>
#include <engine/anim/Bundle.hpp>
#include <engine/anim/MovieClip.hpp>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kit/Cairo.hpp"
#include "preview/Preview.hpp"
#include "ui/Ui.hpp"

namespace {

namespace fs = std::filesystem;
using engine::anim::Bundle;
using engine::anim::MovieClip;

// Builds interface packages, a bitmap font, skeleton data and images with the asset generator,
// then checks them as the engine decodes them. The Packages fixture keeps a temporary folder, the
// names of the jobs already run and the decoded bundles; open builds a package on demand and
// decodes it once for each scale. Structure tests compare timelines and children with a table,
// placement tests compare bounds with stage positions, and the last tests look at pixels. The
// pixel tests read PNG files from the folder or render a frame to one first.
std::vector<std::uint8_t> readBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Each test runs as a process of its own: it builds only what it reads.
class Packages : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run side by side out of each other's folder. A
        // folder left by an earlier process with the same id is removed first.
        dir_ = fs::temp_directory_path() / ("assetgen_tests_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }

    static void TearDownTestSuite() {
        // The decoded bundles and the record of finished jobs go together with the folder they
        // belong to.
        bundles_.clear();
        built_.clear();
        fs::remove_all(dir_);
    }

    // Runs the generator's jobs of these names (every job when empty) that
    // have not run yet, side by side as the build runs them.
    static void build(const std::set<std::string>& names = {}) {
        // The name is tested before the insertion, so a job that was not asked for is not marked
        // as built. insert reports true the first time alone, which keeps a job from running
        // twice. Each thread gets its own copy of the job's function, because the list of jobs
        // ends with the loop while the threads may still be running.
        std::vector<std::thread> pool;
        for (ui::Job& j : ui::jobs(dir_.string()))
            if ((names.empty() || names.count(j.name)) && built_.insert(j.name).second)
                pool.emplace_back(j.run);
        // Files are complete once this returns, so callers can read them at once.
        for (std::thread& t : pool) t.join();
    }

    // Decoded once per package and scale.
    static std::shared_ptr<Bundle> open(const std::string& rel, int scale = 1) {
        // The job of a package bears the package's path as its name. If it has already run, this
        // does nothing.
        build({rel});
        // Scale is part of the key: the same package at 1 and at 2 gives two separate bundles.
        auto key = std::make_pair(rel, scale);
        if (auto it = bundles_.find(key); it != bundles_.end()) return it->second;
        std::vector<std::uint8_t> bytes = readBytes(dir_ / rel);
        std::string error;
        auto b = Bundle::decode(bytes, scale, &error, rel);
        EXPECT_TRUE(b) << rel << ": " << error;
        // A failed decode is stored as null too, so later calls return null without trying again.
        return bundles_[key] = b;
    }

    // Static, because the suite's set-up and tear-down are static functions and the results are
    // shared by the tests of one process.
    static inline fs::path dir_;
    static inline std::set<std::string> built_;
    static inline std::map<std::pair<std::string, int>, std::shared_ptr<Bundle>> bundles_;
};

enum class Kind { Image, Clip, Text };

struct Child {
    std::string name;
    Kind kind;
};

struct Expect {
    std::string package;
    std::string timeline;  // empty: the first, which a screen shows
    std::vector<Child> children;
};

// Both ends are included: "btnChoose" from 0 to 10 gives 11 children, btnChoose0 to btnChoose10.
std::vector<Child> numbered(const std::string& stem, int from, int to, Kind k) {
    std::vector<Child> v;
    for (int i = from; i <= to; ++i) v.push_back({stem + std::to_string(i), k});
    return v;
}

std::vector<Expect> expectations() {
    std::vector<Child> heroList = {{"btnClose", Kind::Image}};
    for (auto& c : numbered("btnChoose", 0, 10, Kind::Image)) heroList.push_back(c);
    for (auto& c : numbered("btnDetail", 0, 10, Kind::Image)) heroList.push_back(c);
    // The close button and ten items, skillItem0 to skillItem9.
    std::vector<Child> skill = {{"btnClose", Kind::Image}};
    for (auto& c : numbered("skillItem", 0, 9, Kind::Clip)) skill.push_back(c);
    // An empty list of children means that the timeline merely has to exist. An empty timeline
    // name stands for the package's first timeline.
    std::vector<Expect> all = {
        {"ui/UI_Game.zip", "ui_menu", {{"lstMenu", Kind::Clip}}},
        {"ui/UI_Game.zip", "focusArrow", {}},
        {"ui/UI_Game.zip", "Preloader", {}},
        {"ui/UI_Game.zip", "backButton", {}},
        {"ui/UI_Game.zip", "focusTarget", {}},
        {"ui/UI_Game.zip", "ui_ice", {}},
        {"ui/UI_Game.zip", "ui_stone", {}},
        {"ui/UI_Game.zip", "activeSkillEff", {}},
        {"ui/Help_Scence.zip",
         "",
         {{"pet0", Kind::Clip},
          {"pet1", Kind::Clip},
          {"mStep1", Kind::Clip},
          {"mStep2", Kind::Image},
          {"mStep3", Kind::Image},
          {"btnNext", Kind::Image},
          {"btnBack", Kind::Image}}},
        {"ui/PVPLayout.zip",
         "",
         {{"btnStartPVP", Kind::Image},
          {"btnBack", Kind::Image},
          {"mVs", Kind::Clip},
          {"mSearch", Kind::Clip}}},
        {"ui/Heroes.zip", "", {{"mDetail", Kind::Clip}, {"mLstHero", Kind::Clip}}},
        {"ui/popupSkill.zip", "", skill},
        {"ui/popupEndGame.zip",
         "",
         {{"btnClose", Kind::Image}, {"mWin", Kind::Clip}, {"mLose", Kind::Clip}}},
        {"effect/endGame.zip", "", {}},
        {"ui/UI_GamePlay.zip", "health", {{"mItem", Kind::Image}}},
        {"ui/UI_GamePlay.zip", "mana", {{"mItem", Kind::Image}}},
        {"ui/UI_GamePlay.zip", "limit", {{"mItem", Kind::Image}}},
    };
    for (const char* l :
         {"ui_vs", "delay", "shield", "effRemovePiece", "effSword", "effPoint", "effBuzz",
          "effLazer", "eff1Hor", "eff1Ver", "eff2Cheo", "piece4Huong", "pieceBuzz", "pieceHut"})
        all.push_back({"ui/UI_GamePlay.zip", l, {}});
    // The number is appended as it is, sign included, so -1 asks for "ui_skill-1".
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, -2})
        all.push_back({"ui/UI_GamePlay.zip", "ui_skill" + std::to_string(id), {}});
    for (int type = 1; type <= 5; ++type)
        all.push_back({"ui/PieceGamePlay.zip", "diamond" + std::to_string(type), {}});
    return all;
}

// Decides by the object's actual type. A null object fails the casts and gives false for each
// kind.
bool isKind(const engine::DisplayObjectPtr& o, Kind k) {
    switch (k) {
        case Kind::Image:
            return std::dynamic_pointer_cast<engine::Image>(o) != nullptr;
        case Kind::Clip:
            return std::dynamic_pointer_cast<MovieClip>(o) != nullptr;
        case Kind::Text:
            return std::dynamic_pointer_cast<engine::TextField>(o) != nullptr;
    }
    // Not reached for the three kinds, which return above; it gives the function a result on every
    // path.
    return false;
}

void expectChildren(const MovieClip& clip, const std::vector<Child>& children,
                    const std::string& where) {
    for (const Child& c : children) {
        engine::DisplayObjectPtr o = clip.getChildByName(c.name);
        // Leaves this function at the first missing child, since its kind cannot be checked, but
        // the calling test goes on. A wrong kind is reported without stopping.
        ASSERT_TRUE(o) << where << " lacks " << c.name;
        EXPECT_TRUE(isKind(o, c.kind)) << where << ": " << c.name << " is of the wrong kind";
    }
}

// Null if the child is absent and also if it is not a clip, so callers check the result before
// using it.
std::shared_ptr<MovieClip> child(const MovieClip& clip, const std::string& name) {
    return std::dynamic_pointer_cast<MovieClip>(clip.getChildByName(name));
}

TEST_F(Packages, OpenThroughTheEngineWithTheChildrenTheGameReads) {
    // Builds everything at once in parallel; leaving it to open would run the jobs one after
    // another.
    build();
    for (const Expect& e : expectations()) {
        // Both scales are decoded separately, so a child present at one scale and lost at the
        // other is caught.
        for (int scale : {1, 2}) {
            auto bundle = open(e.package, scale);
            ASSERT_TRUE(bundle);
            auto clip = e.timeline.empty() ? bundle->createClip(0) : bundle->createClip(e.timeline);
            ASSERT_TRUE(clip) << e.package << " lacks " << e.timeline;
            expectChildren(*clip, e.children, e.package + " " + e.timeline);
        }
    }
}

TEST_F(Packages, NestedChildrenAndFrames) {
    // Runs the four jobs side by side; the calls to open below then find them done.
    build({"ui/UI_Game.zip", "ui/Heroes.zip", "ui/popupSkill.zip", "effect/endGame.zip"});
    auto game = open("ui/UI_Game.zip");
    auto menu = game->createClip("ui_menu");
    ASSERT_TRUE(menu);
    auto list = child(*menu, "lstMenu");
    ASSERT_TRUE(list);
    // The buttons have to be direct children of the nested list, not of the menu around it.
    expectChildren(*list,
                   {{"btnStart", Kind::Image},
                    {"btnPvp", Kind::Image},
                    {"btnHero", Kind::Image},
                    {"btnSkill", Kind::Image},
                    {"btnHelp", Kind::Image},
                    {"btnLeadBoard", Kind::Image}},
                   "lstMenu");

    auto heroes = open("ui/Heroes.zip")->createClip(0);
    auto detail = child(*heroes, "mDetail");
    auto lst = child(*heroes, "mLstHero");
    ASSERT_TRUE(detail && lst);
    expectChildren(*detail, {{"btnClose", Kind::Image}, {"txtDetail", Kind::Text}}, "mDetail");
    std::vector<Child> heroButtons = {{"btnClose", Kind::Image}};
    for (auto& c : numbered("btnChoose", 0, 10, Kind::Image)) heroButtons.push_back(c);
    for (auto& c : numbered("btnDetail", 0, 10, Kind::Image)) heroButtons.push_back(c);
    expectChildren(*lst, heroButtons, "mLstHero");

    // Skill items: frame 1 owned, frame 2 locked; the game stops them on either.
    auto popup = open("ui/popupSkill.zip")->createClip(0);
    for (int i = 0; i < 10; ++i) {
        auto item = child(*popup, "skillItem" + std::to_string(i));
        ASSERT_TRUE(item);
        // Two frames exactly, one for each state an item can be stopped in.
        EXPECT_EQ(item->totalFrames(), 2);
    }

    // One-shot effects stop on their last frame; the knock-out ends well
    // before the result popup replaces it 4 s in.
    auto skillFx = game->createClip("activeSkillEff");
    EXPECT_FALSE(skillFx->loop());
    auto ko = open("effect/endGame.zip")->createClip(0);
    EXPECT_FALSE(ko->loop());
    // Frames divided by the frame rate give the length in seconds: 48 frames at 24 a second would
    // be 2.
    EXPECT_LT(ko->totalFrames() / ko->fps(), 4.0f);
    // A single still frame would also be shorter than 4 seconds, so the clip must have more than
    // one.
    EXPECT_GT(ko->totalFrames(), 1);
}

TEST_F(Packages, PlacementsFollowWhereTheGamePutsThem) {
    build({"ui/UI_Game.zip", "ui/popupSkill.zip"});
    auto game = open("ui/UI_Game.zip");
    // The menu centres the main menu by its size: its art starts at the
    // origin and fits the stage.
    auto menu = game->createClip("ui_menu");
    engine::Rect m = menu->bounds();
    // Two units of slack let soft edges reach slightly past the origin. The size is compared with
    // the 800 by 480 stage, as the game moves the menu itself.
    EXPECT_GE(m.x, -2);
    EXPECT_GE(m.y, -2);
    EXPECT_LE(m.width, 800);
    EXPECT_LE(m.height, 480);

    // Overlays of a 56-unit piece drawn from its top-left.
    for (const char* overlay : {"ui_ice", "ui_stone"}) {
        engine::Rect b = game->createClip(overlay)->bounds();
        EXPECT_GE(b.x, -1) << overlay;
        EXPECT_GE(b.y, -1) << overlay;
        // 57 is the 56 units of the piece plus one of slack, matching the -1 allowed on the left
        // and top.
        EXPECT_LE(b.x + b.width, 57) << overlay;
        EXPECT_LE(b.y + b.height, 57) << overlay;
    }
    // The skill flash is put at an icon's middle: it is centred on its origin.
    engine::Rect f = game->createClip("activeSkillEff")->bounds();
    // The middle is the left edge plus half the width: bounds from x -40 with width 80 give 0. A
    // shift of up to 2 units is accepted.
    EXPECT_NEAR(f.x + f.width / 2, 0, 2);
    EXPECT_NEAR(f.y + f.height / 2, 0, 2);

    // The skill popup lays the items, and the focus mark scaled by 1.4 over
    // any of them, left of its description text at x 445.
    engine::Rect focus = game->createClip("focusTarget")->bounds();
    auto popup = open("ui/popupSkill.zip")->createClip(0);
    for (int i = 0; i < 10; ++i) {
        auto item = child(*popup, "skillItem" + std::to_string(i));
        engine::Rect b = item->bounds();
        EXPECT_LT(b.x + b.width, 445) << "skillItem" << i;
        // The mark's right edge once it is scaled about its origin and moved to the item. With the
        // item at x 200 and a mark from -30 to 30 it would be 200 + 1.4 * 30 = 242.
        EXPECT_LT(item->x() + 1.4f * (focus.x + focus.width), 445) << "skillItem" << i;
        // The same for the left edge: it must stay to the right of x 60.
        EXPECT_GT(item->x() + 1.4f * focus.x, 60) << "skillItem" << i;
    }
    // The level map does not place its back button: it must be on the stage.
    engine::Rect back = game->createClip("backButton")->bounds();
    // Checked without slack and in stage units, because the clip's own coordinates are its final
    // position.
    EXPECT_GE(back.x, 0);
    EXPECT_GE(back.y, 0);
    EXPECT_LE(back.x + back.width, 800);
    EXPECT_LE(back.y + back.height, 480);
}

TEST_F(Packages, SameBytesFromTwoRuns) {
    build({"ui/popupSkill.zip"});
    const fs::path again = dir_ / "again.zip";
    // Calls the builder directly, because build would skip a job that has already run. Equal bytes
    // mean that nothing varying from run to run, such as the time of building, gets into the
    // archive.
    ui::buildPopupSkill(again.string());
    EXPECT_EQ(readBytes(again), readBytes(dir_ / "ui/popupSkill.zip"));
    fs::remove(again);
}

TEST_F(Packages, BitmapFontParsesAndCoversDigitsAndLetters) {
    // This job's name is a label and not a path; the files it writes are found under embedded/.
    build({"embedded font"});
    std::vector<std::uint8_t> png = readBytes(dir_ / "embedded/DesyrelTexture.png");
    auto texture = engine::Texture::fromPngBytes(png, 1, "DesyrelTexture");
    ASSERT_TRUE(texture);
    std::vector<std::uint8_t> xml = readBytes(dir_ / "embedded/DesyrelXml.xml");
    // The glyphs are areas of the texture, so the texture has to be decoded before the font is
    // read.
    auto font = engine::BitmapFont::fromXml(std::string(xml.begin(), xml.end()), texture);
    ASSERT_TRUE(font);
    EXPECT_GT(font->lineHeight(), 0);
    std::string wanted = "0123456789ABCZabcz.,!?:";
    for (char c : wanted) {
        // The wanted characters are plain ASCII, so the cast gives their code points unchanged.
        const engine::BitmapGlyph* g = font->glyph(static_cast<std::uint32_t>(c));
        ASSERT_TRUE(g) << "no glyph for " << c;
        EXPECT_GT(g->w, 0) << c;
        EXPECT_GT(g->xAdvance, 0) << c;
        // The glyph's box is in texture pixels and must end inside the picture, or text would show
        // cut-off letters.
        EXPECT_LE(g->x + g->w, texture->pixelWidth()) << c;
        EXPECT_LE(g->y + g->h, texture->pixelHeight()) << c;
    }
    const engine::BitmapGlyph* space = font->glyph(' ');
    ASSERT_TRUE(space);
    // A space has nothing to draw, so just the distance to the next letter is checked, not its
    // width.
    EXPECT_GT(space->xAdvance, 0);
}

TEST_F(Packages, SkeletonDataIsConsistent) {
    build({"embedded skeletons"});
    for (const char* name : {"ResourcesData.json", "ResourcesData2.json"}) {
        std::vector<std::uint8_t> bytes = readBytes(dir_ / "embedded" / name);
        // With exceptions turned off, malformed text gives a discarded value, and the assertion
        // below can name the file.
        nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << name;
        std::set<std::string> bones;
        for (const auto& b : j.at("bones")) {
            if (b.contains("parent")) {
                // bones holds just the bones read so far, so a parent has to be listed before its
                // children. A parent that comes later fails even though it exists.
                EXPECT_TRUE(bones.count(b["parent"])) << name;
            }
            bones.insert(b.at("name").get<std::string>());
        }
        ASSERT_FALSE(j.at("slots").empty()) << name;
        for (const auto& s : j.at("slots")) EXPECT_TRUE(bones.count(s.at("bone"))) << name;
        for (const auto& a : j.at("animations"))
            for (const auto& [bone, keys] : a.at("bones").items()) {
                EXPECT_TRUE(bones.count(bone)) << name;
                // No key may lie beyond the end of its animation.
                for (const auto& k : keys) EXPECT_LE(k.at("frame"), a.at("duration")) << name;
            }
    }
}

// The share of pixels in the box whose colour or alpha differ between two
// same-sized pictures.
double changedIn(cairo_surface_t* a, cairo_surface_t* b, int x0, int y0, int x1, int y1) {
    // cairo may hold back drawing, so pending work is finished before the pixels are read
    // directly.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    // One stride serves both pictures, so they must agree in pixel format as well as in size.
    const int stride = cairo_image_surface_get_stride(a);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int d = 0;
            for (int k = 0; k < 4; ++k)
                d += std::abs(pa[y * stride + 4 * x + k] - pb[y * stride + 4 * x + k]);
            // The differences of the four channels are added up, and small ones are ignored as
            // rendering noise: 5 in each channel makes 20 and does not count, 7 makes 28 and does.
            changed += d > 24;
        }
    // The right and bottom edges are outside the box, and the box must not be empty, as its area
    // is the divisor.
    return double(changed) / double((x1 - x0) * (y1 - y0));
}

kit::SurfacePtr readPng(const fs::path& p) {
    // cairo returns a surface object even when reading fails, so its status has to be checked and
    // not the pointer.
    kit::SurfacePtr s(cairo_image_surface_create_from_png(p.string().c_str()));
    EXPECT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << p;
    return s;
}

// The lowest alpha along a row of pixels, and the highest.
std::pair<int, int> alphaRange(cairo_surface_t* s, int y) {
    cairo_surface_flush(s);
    const unsigned char* row =
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    // Start at the opposite ends of the range, so the first pixel replaces both.
    int lo = 255, hi = 0;
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
        // ARGB32 pixels are 32-bit words with alpha in the highest byte, which is the fourth in
        // memory on a little-endian machine.
        lo = std::min<int>(lo, row[4 * x + 3]);
        hi = std::max<int>(hi, row[4 * x + 3]);
    }
    return {lo, hi};
}

// The game puts the board's tray just under the bars' end caps: its top few
// units stay empty, and its frame starts right below them.
TEST_F(Packages, BoardTrayLeavesItsTopEdgeClear) {
    build({"embedded images"});
    for (int scale : {1, 2}) {
        const fs::path png =
            dir_ / (scale == 1 ? "embedded/BackgroundMap.png" : "embedded/BackgroundMap@2x.png");
        kit::SurfacePtr s = readPng(png);
        ASSERT_EQ(cairo_image_surface_get_width(s.get()), 474 * scale);
        // Rows 0 to 3 at scale 1 and 0 to 7 at scale 2. A highest alpha of 0 means that the row is
        // completely empty.
        for (int y = 0; y < 4 * scale; ++y)
            EXPECT_EQ(alphaRange(s.get(), y).second, 0) << png << " row " << y;
        // The highest alpha shows that something opaque starts by this row; the lowest, in the
        // next check, requires the whole middle row to be opaque.
        EXPECT_EQ(alphaRange(s.get(), 12 * scale).second, 255) << png;
        EXPECT_EQ(alphaRange(s.get(), 237 * scale).first, 255) << png << ": the middle is opaque";
    }
}

// New pieces of the help's swap demo fall in from above the board: nothing
// of them shows above its inner top edge, where the tray's frame is.
TEST_F(Packages, HelpDemoRefillStaysInsideItsBoard) {
    build({"ui/Help_Scence.zip"});
    const fs::path zip = dir_ / "ui/Help_Scence.zip";
    // Renders one frame to a PNG and reads it back. The picture is in memory by then, so the file
    // can be removed straight away.
    auto render = [&](int frame) {
        const fs::path out = dir_ / ("help" + std::to_string(frame) + ".png");
        preview::renderFrame(zip.string(), "helpStep1", frame, out.string(), 1);
        kit::SurfacePtr s = readPng(out);
        fs::remove(out);
        return s;
    };
    // Board from x 96 to 328, its inner top edge at y 131; frame 49 is the
    // last one before anything falls in.
    kit::SurfacePtr before = render(49);
    double inside = 0;
    for (int f = 50; f <= 64; ++f) {
        kit::SurfacePtr now = render(f);
        // Compares the strip above the inner top edge with the quiet frame. The share is exactly 0
        // if no pixel passes the threshold in changedIn.
        EXPECT_EQ(changedIn(before.get(), now.get(), 96, 96, 328, 130), 0) << "frame " << f;
        // Keeps the largest change over the 15 frames inside the board, since the new pieces need
        // not be visible in each of them.
        inside = std::max(inside, changedIn(before.get(), now.get(), 104, 136, 270, 184));
    }
    // Without this, a demo in which nothing falls would pass. The box is 166 by 48, or 7968
    // pixels, so about 797 of them have to change in at least one frame.
    EXPECT_GT(inside, 0.1) << "the refill is not shown at all";
}

}  // namespace
