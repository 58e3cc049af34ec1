// The pets, heroes and map pages as the game will load them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "chars/Creature.hpp"
#include "chars/Hero.hpp"
#include "chars/PackageOut.hpp"
#include "kit/Zip.hpp"
#include "maps/MapPage.hpp"

namespace {

// Names of the named instances of a frame.
std::set<std::string> namesOf(const rig::Frame& f) {
    // A set, so two instances with the same name would count as one.
    std::set<std::string> names;
    for (const auto& in : f)
        if (!in.name.empty()) names.insert(in.name);
    return names;
}

// Returns the first instance that shows the region, or null when there is none. The pointer leads
// into the frame and is good only as long as the frame lives.
const rig::Instance* find(const rig::Frame& f, const std::string& ref) {
    for (const auto& in : f)
        if (in.ref == ref) return &in;
    return nullptr;
}

// Share of the pixels of two same-sized renders whose alpha or colour differ.
double pixelDifference(cairo_surface_t* a, cairo_surface_t* b) {
    // Cairo may still hold back drawing; the flush has to come before the pixels are read
    // directly.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    // Rows may be padded, so they are stepped by the stride and not by the width. The one stride
    // serves both surfaces, which must therefore share size and format.
    int stride = cairo_image_surface_get_stride(a);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    int differ = 0, covered = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* ca = pa + y * stride + 4 * x;
            const unsigned char* cb = pb + y * stride + 4 * x;
            // Pixels that are empty in both renders are left out, so a wide empty margin does not
            // make two pictures seem more alike.
            if (ca[3] == 0 && cb[3] == 0) continue;
            ++covered;
            int d = 0;
            // Sums the differences of the four channels. A difference of 15 in each gives 60 and
            // still counts as equal, 16 in each gives 64 and counts as different, so slight
            // shading does not matter.
            for (int k = 0; k < 4; ++k) d += std::abs(ca[k] - cb[k]);
            if (d > 60) ++differ;
        }
    // Two fully empty renders give 0, which fails the tests that ask for a minimum difference.
    return covered ? static_cast<double>(differ) / covered : 0;
}

// Every frame lists the same ids, each id always showing the same region.
void expectStableIds(const rig::Timeline& t) {
    // Taken from the first frame, which must exist. An id used twice overwrites its entry, so the
    // map ends up smaller than the frame.
    std::map<int, std::string> first;
    for (const auto& in : t.frames.front()) first[in.id] = in.ref;
    EXPECT_EQ(first.size(), t.frames.front().size()) << t.linkage << ": duplicate ids";
    for (size_t f = 0; f < t.frames.size(); ++f) {
        std::map<int, std::string> ids;
        for (const auto& in : t.frames[f]) ids[in.id] = in.ref;
        // Comparing the whole maps catches a missing id, an extra one and one that changes its
        // region. The order of the instances in the frame is not compared.
        EXPECT_EQ(ids, first) << t.linkage << " frame " << f + 1;
    }
}

}  // namespace

// Chapter 1 has pets 2 to 11 and chapter 10 has pets 92 to 101. The last id of each chapter, 10
// times the chapter plus 1, is its reward pet.
TEST(Pets, ChaptersHaveTenPetsThatDifferInLookAndPixels) {
    for (int chapter = 1; chapter <= 10; ++chapter) {
        std::vector<creature::Traits> traits;
        std::vector<cairo_surface_t*> renders;
        for (int id = 10 * chapter - 8; id <= 10 * chapter + 1; ++id) {
            EXPECT_EQ(creature::chapterOf(id), chapter) << "pet " << id;
            traits.push_back(creature::traitsFor(id));
            auto pkg = creature::buildIdle(traits.back());
            // The surfaces belong to this list and are destroyed at the end of the chapter. The
            // checks in between are EXPECTs, which do not leave the test early and so do not skip
            // that.
            renders.push_back(rig::renderFrame(pkg, pkg.timelines[0].frames[0], 150, 150, 1));
        }
        for (size_t i = 0; i < traits.size(); ++i)
            for (size_t j = i + 1; j < traits.size(); ++j) {
                auto a = traits[i].signature(), b = traits[j].signature();
                int differing = 0;
                // Counts the traits in which the two signatures differ, place by place; both need
                // the same length.
                for (size_t k = 0; k < a.size(); ++k) differing += a[k] != b[k];
                EXPECT_GE(differing, 3) << "pets " << traits[i].id << " and " << traits[j].id;
                EXPECT_GT(pixelDifference(renders[i], renders[j]), 0.2)
                    << "pets " << traits[i].id << " and " << traits[j].id << " look alike";
            }
        // Only the reward pet wears the crown.
        for (const auto& t : traits) EXPECT_EQ(t.crowned, t.id == 10 * chapter + 1) << t.id;
        for (auto* s : renders) cairo_surface_destroy(s);
    }
}

TEST(Pets, IdleLoopsBreatheAndBlink) {
    // A sample from different chapters; 11 and 101 are reward pets, so the crowned look is covered
    // as well.
    for (int id : {2, 11, 37, 64, 101}) {
        auto t = creature::traitsFor(id);
        auto pkg = creature::buildIdle(t);
        ASSERT_EQ(pkg.timelines.size(), 1u);
        const auto& tl = pkg.timelines[0];
        EXPECT_TRUE(tl.loop);
        // Fatal, because the first frame is read further down without another check.
        ASSERT_GE(tl.frames.size(), 16u);
        EXPECT_LE(tl.frames.size(), 24u);
        expectStableIds(tl);
        int shut = 0;
        std::set<double> bodyHeights;
        for (const auto& f : tl.frames) {
            const auto* open = find(f, "eyes");
            const auto* closed = find(f, "eyesClosed");
            ASSERT_TRUE(open && closed) << id;
            // Exactly one of the two eye images may show in a frame: both at once would overlap,
            // and neither would leave the face without eyes.
            EXPECT_NE(open->visible, closed->visible) << id;
            shut += closed->visible;
            const auto* body = find(f, "body");
            ASSERT_TRUE(body) << id;
            // The vertical scale of the body is its breathing. Rounding to thousandths keeps tiny
            // floating-point differences from counting as separate heights.
            bodyHeights.insert(std::round(body->m.d * 1000));
            for (const auto& in : f) EXPECT_TRUE(pkg.region(in.ref)) << in.ref;
        }
        EXPECT_GE(shut, 1) << "pet " << id << " never blinks";
        EXPECT_LE(shut, 3) << "pet " << id << " keeps its eyes shut";
        const auto* firstClosed = find(tl.frames[0], "eyesClosed");
        ASSERT_TRUE(firstClosed) << id;
        // The loop has to start with open eyes; the look comparison of the chapters also renders
        // this first frame.
        EXPECT_FALSE(firstClosed->visible);
        EXPECT_GT(bodyHeights.size(), 4u) << "pet " << id << " does not breathe";
    }
}

// The portraits of the hero popup: each hero's own face, headgear and
// weapon, so that no two look alike.
TEST(Heroes, PortraitsDifferFromEachOther) {
    std::vector<cairo_surface_t*> busts;
    for (int id : hero::heroIds()) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 96, 96);
        cairo_t* cr = cairo_create(s);
        hero::drawBust(cr, id, 48, 48, 44);
        // Only the drawing context goes here. The surface has its own reference and lives on in
        // the list until the end of the test.
        cairo_destroy(cr);
        busts.push_back(s);
    }
    const auto& ids = hero::heroIds();
    for (size_t i = 0; i < busts.size(); ++i)
        for (size_t j = i + 1; j < busts.size(); ++j)
            EXPECT_GT(pixelDifference(busts[i], busts[j]), 0.25)
                << "heroes " << ids[i] << " and " << ids[j] << " look alike";
    for (auto* s : busts) cairo_surface_destroy(s);
}

// Each attack is played once in place of the idle loop, so three things must fit: the blow shows
// at the moment the constant names, some movement follows it, and the last pose meets the first
// pose of the idle loop.
TEST(Heroes, AttacksAreOneShotsWithTheBlowOnTime) {
    struct Case {
        int which;
        double blow;
    };
    for (int hero : hero::heroIds()) {
        auto idle = hero::buildIdle(hero);
        ASSERT_EQ(idle.timelines.size(), 1u);
        EXPECT_TRUE(idle.timelines[0].loop);
        expectStableIds(idle.timelines[0]);
        for (Case c : {Case{1, hero::kBlowAttack1}, Case{2, hero::kBlowAttack2}}) {
            auto pkg = hero::buildAttack(hero, c.which);
            ASSERT_EQ(pkg.timelines.size(), 1u);
            const auto& tl = pkg.timelines[0];
            EXPECT_FALSE(tl.loop) << hero;
            expectStableIds(tl);
            // Stays at -1 if the blow never becomes visible. The outer loop stops after the first
            // frame that shows it, so later frames of the same blow do not move the time.
            int first = -1;
            for (size_t f = 0; f < tl.frames.size() && first < 0; ++f)
                for (const auto& in : tl.frames[f])
                    if (in.name == hero::kBlowInstance && in.visible) first = static_cast<int>(f);
            ASSERT_GE(first, 0) << "hero " << hero << " attack " << c.which << " never lands";
            // Frame k (from 0) shows at k / fps seconds.
            EXPECT_NEAR(first / tl.fps, c.blow, 0.5 / tl.fps)
                << "hero " << hero << " attack " << c.which;
            // Leaves more than 0.3 s after the blow for the body to return to rest.
            EXPECT_GT(tl.frames.size() / tl.fps, c.blow + 0.3) << "the attack ends with its blow";
            // It ends where the idle loop starts, so the swap back does not jump.
            for (const char* part : {"torso", "head", "weapon"}) {
                const auto* end = find(tl.frames.back(), part);
                const auto* rest = find(idle.timelines[0].frames.front(), part);
                ASSERT_TRUE(end && rest) << part;
                // Compares positions only, within one unit; turns and scales of the parts are not
                // checked here.
                EXPECT_NEAR(end->m.tx, rest->m.tx, 1.0) << hero << " " << part;
                EXPECT_NEAR(end->m.ty, rest->m.ty, 1.0) << hero << " " << part;
            }
        }
    }
}

// Pages 1 to 10 carry ten pet buttons and the banner. Any page after that has the banner as its
// only named child.
TEST(Maps, PagesCarryTheirChaptersPetButtons) {
    for (int page = 1; page <= maps::kPages; ++page) {
        auto pkg = maps::buildPage(page);
        ASSERT_FALSE(pkg.timelines.empty());
        const auto& tl = pkg.timelines[0];
        EXPECT_TRUE(tl.loop);
        ASSERT_GT(tl.frames.size(), 1u);
        expectStableIds(tl);
        // The chapter banner is a named image of its own, for the map to hide.
        std::set<std::string> expected{maps::kBannerName};
        if (page <= 10)
            for (int id = 10 * page - 8; id <= 10 * page + 1; ++id)
                expected.insert("pet" + std::to_string(id));
        for (const auto& f : tl.frames) {
            // The sets must be equal, so a stray name fails just as a missing one does, and in
            // every frame rather than only the first.
            EXPECT_EQ(namesOf(f), expected) << "page " << page;
            for (const auto& in : f)
                if (!in.name.empty()) {
                    EXPECT_TRUE(in.visible);
                    EXPECT_EQ(in.ref, in.name) << "each named child is one image of its own";
                }
        }
        // The size checks below need pet buttons to compare.
        if (page > 10) continue;
        // The reward pet's button is the biggest, and every button lies on the stage.
        double rewardArea = 0, otherArea = 0;
        for (const auto& name : expected) {
            const auto* r = pkg.region(name);
            ASSERT_TRUE(r);
            const auto* in = find(tl.frames[0], name);
            ASSERT_TRUE(in) << name;
            EXPECT_GE(in->m.tx, 0);
            EXPECT_GE(in->m.ty, 0);
            // The far edge is the position plus the region's own size, with no scale from the
            // matrix taken into account.
            EXPECT_LE(in->m.tx + r->w, 800);
            EXPECT_LE(in->m.ty + r->h, 480);
            // The banner is checked in a branch of its own so that its area does not count as that
            // of a pet button.
            if (name == maps::kBannerName)
                EXPECT_LE(in->m.ty + r->h, 70) << "the banner heads the page";
            else if (name == "pet" + std::to_string(10 * page + 1))
                rewardArea = r->w * r->h;
            else
                otherArea = std::max(otherArea, r->w * r->h);
        }
        // Compared with the largest of the other nine buttons, so the reward pet's is at least 30
        // percent bigger than each of them.
        EXPECT_GT(rewardArea, otherArea * 1.3) << "page " << page;
    }
}

// The attack is built twice from scratch, so anything that varies between builds, in the drawing
// or in the packing, shows up as a different entry.
TEST(Packages, WrittenPackagesAreDeterministicAndReadBack) {
    auto pkg = hero::buildAttack(-4, 2);
    auto a = rig::toBuilder(pkg).build();
    auto b = rig::toBuilder(hero::buildAttack(-4, 2)).build();
    ASSERT_EQ(a.entries.size(), b.entries.size());
    for (size_t i = 0; i < a.entries.size(); ++i) {
        EXPECT_EQ(a.entries[i].name, b.entries[i].name);
        // A plain comparison keeps the bytes out of the failure message, which then gives just the
        // entry's name.
        EXPECT_TRUE(a.entries[i].bytes == b.entries[i].bytes) << a.entries[i].name;
    }
    // The validator returns an empty text when it finds nothing wrong.
    EXPECT_EQ(engine::anim::schema::validate(a.package), "");
    ASSERT_EQ(a.package.timelines.size(), 1u);
    const auto& tl = a.package.timelines[0];
    EXPECT_FALSE(tl.loop);
    ASSERT_EQ(tl.frames.size(), pkg.timelines[0].frames.size());
    // Guards the index 30 used below. A frame in the middle of the attack has moved parts, so its
    // matrices say more than those of the resting pose.
    ASSERT_GT(tl.frames.size(), 30u);
    // Matrices survive the trip (the kit rounds them a little).
    const auto& src = pkg.timelines[0].frames[30][3];
    const auto& out = tl.frames[30][3];
    EXPECT_EQ(out.ref, src.ref);
    // Places 4 and 5 of the written matrix hold the translation, matching tx and ty of the source.
    EXPECT_NEAR(out.m[4], src.m.tx, 0.01);
    EXPECT_NEAR(out.m[5], src.m.ty, 0.01);

    auto dir =
        std::filesystem::temp_directory_path() / ("chars_test_pkg-" + std::to_string(::getpid()));
    // The process id in the directory name keeps test runs at the same time from writing over each
    // other's package.
    std::filesystem::create_directories(dir);
    auto path = (dir / "-4_atk2.zip").string();
    rig::writePackage(pkg, path);
    auto json = kit::readZipEntry(path, "package.json");
    auto back =
        nlohmann::json::parse(json.begin(), json.end()).get<engine::anim::schema::Package>();
    // The package read from disk is compared with the one built in memory, both already rounded,
    // so here they must be exactly equal.
    EXPECT_EQ(back, a.package);
    std::filesystem::remove_all(dir);
}
