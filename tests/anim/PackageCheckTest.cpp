// The package check names each way a package falls short of what the game reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AnimTestKit.hpp"
#include "Check.hpp"
#include "Inspect.hpp"
#include "Needs.hpp"

namespace {

// Runs pkgtool's package check against small packages made by the test kit and compares the
// problem texts it returns. The first two tests describe a package, bend its children where a case
// needs it, and pass it to checkPackage with a need taken from the game's list or written by hand.
// The last one fills a temporary application directory and runs checkAppDir over it with several
// worker counts. The two helpers look up a need by its path and search the returned texts.
const pkgtool::PackageNeed& needOf(const std::string& path) {
    const auto& all = pkgtool::gameNeeds();
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& n) { return n.path == path; });
    EXPECT_NE(it, all.end()) << path;
    return *it;
}

// Matches part of a problem text wherever it stands in the list, so the order of problems does not
// matter here. It cannot notice extra problems, which is why the tests also check the size of the
// list.
bool mentions(const std::vector<std::string>& problems, const std::string& what) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(what) != std::string::npos; });
}

TEST(PackageCheck, NamesMissingChildrenWrongKindsAndShortTimelines) {
    // A help screen whose step 1 is a still image and whose back button is missing.
    auto help = animtest::describe(
        {{"help", 3, true, {"pet0", "pet1", "mStep1", "mStep2", "mStep3", "btnNext"}}});
    // The described children count as images until changed. Both pets become clips here so that
    // mStep1 stays the one child of the wrong kind; ref names a timeline that the package does
    // have.
    for (const char* clip : {"pet0", "pet1"})
        for (auto& inst : help.timelines[0].frames[0])
            if (inst.name == clip) {
                inst.kind = engine::anim::schema::Instance::Kind::Clip;
                inst.ref = "help";
            }
    auto problems = pkgtool::checkPackage(help, needOf("ui/Help_Scence.zip"));
    // One problem for the missing btnBack and one for mStep1. A third would mean that a pet or one
    // of the image children had been refused.
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_TRUE(mentions(problems, "no child btnBack on frame 1"));
    EXPECT_TRUE(mentions(problems, "child mStep1 is a image, not a clip"));

    // Bars and countdown of the battle package: frame counts.
    auto play = animtest::describe({{"delay", 99}, {"mana", 100, false, {"mItem"}}, {"limit", 1}});
    // The two numbers are the least and the greatest frame count. Equal numbers ask for an exact
    // count, so delay with 99 frames "needs 100"; a greatest count of 0 sets no upper limit, and
    // the text then says "at least".
    pkgtool::PackageNeed need{"x.zip",
                              {{"delay", 100, 100, {}},
                               {"mana", 100, 0, {{"mItem"}}},
                               {"limit", 100, 0, {{"mItem"}}},
                               {"shield", 1, 0, {}}}};
    problems = pkgtool::checkPackage(play, need);
    // One problem for delay, two for limit and one for shield, while mana meets its need exactly.
    // The pair for limit shows that a timeline that is too short still has its children checked.
    EXPECT_EQ(problems.size(), 4u);
    EXPECT_TRUE(mentions(problems, "timeline delay has 99 frames, needs 100"));
    EXPECT_TRUE(mentions(problems, "timeline limit has 1 frames, needs at least 100"));
    EXPECT_TRUE(mentions(problems, "timeline limit: no child mItem"));
    EXPECT_TRUE(mentions(problems, "no timeline shield"));

    // A package that has it all passes.
    EXPECT_TRUE(pkgtool::checkPackage(animtest::describe({{"diamond1", 1},
                                                          {"diamond2", 1},
                                                          {"diamond3", 1},
                                                          {"diamond4", 1},
                                                          {"diamond5", 1}}),
                                      needOf("ui/PieceGamePlay.zip"))
                    .empty());
}

TEST(PackageCheck, FollowsChildPathsIntoNestedClips) {
    auto menu = animtest::describe(
        {{"ui_menu", 1, true, {"lstMenu"}}, {"list", 1, true, {"btnStart", "btnPvp", "btnHero"}}});
    // describe made lstMenu an image. Turning it into a clip that refers to the timeline "list"
    // gives the check a nested level to walk into.
    auto& lst = menu.timelines[0].frames[0].back();
    lst.kind = engine::anim::schema::Instance::Kind::Clip;
    lst.ref = "list";
    // Keeps a single timeline of the real need, so the others the game reads from this package add
    // no problems. The index depends on the order of the game's list, and the assertion on the
    // linkage stops the test if that order changes.
    pkgtool::PackageNeed need{"ui/UI_Game.zip", {needOf("ui/UI_Game.zip").timelines[2]}};
    ASSERT_EQ(need.timelines[0].linkage, "ui_menu");
    auto problems = pkgtool::checkPackage(menu, need);
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_TRUE(mentions(problems, "no child lstMenu/btnSkill"));
    EXPECT_TRUE(mentions(problems, "no child lstMenu/btnLeadBoard"));
    EXPECT_FALSE(mentions(problems, "btnStart"));
}

// A whole directory: what is missing, refused or short, in the same order
// and with the same counts however many workers decode the packages.
TEST(PackageCheck, DirectoryReportIsTheSameOnAnyNumberOfWorkers) {
    animtest::AppDir app;
    std::vector<pkgtool::PackageNeed> needs;
    for (int i = 0; i < 12; ++i) {
        const std::string path = "pet/" + std::to_string(i) + ".zip";
        // An empty linkage asks for no timeline by name: the one called idle satisfies it, and its
        // 2 frames meet the least count of 1.
        needs.push_back({path, {{"", 1, 0, {}}}});
        app.package(path, {{"idle", 2}});
    }
    // Short in two ways (one package, two lines), missing, and not a zip.
    needs.insert(needs.begin() + 3, {"ui/short.zip", {{"delay", 100, 100, {}}, {"shield"}}});
    app.package("ui/short.zip", {{"delay", 3}});
    // The two insertions put the faulty packages among the good ones, at places 3 and 7, so a
    // report written in order of completion could come out differently from one in order of the
    // needs.
    needs.insert(needs.begin() + 7, {"ui/missing.zip", {{""}}});
    needs.push_back({"ui/text.zip", {{""}}});
    app.put("ui/text.zip", animtest::Bytes{'h', 'i', '\n'});
    // Not needed: readable, unreadable, and no package at all.
    app.package("extra/fine.zip", {{"x", 1}});
    app.put("extra/broken.zip", animtest::Bytes{'P', 'K'});
    app.put("extra/notes.txt", animtest::Bytes{'n', 'o'});

    using ::testing::ElementsAre;
    using ::testing::StartsWith;
    for (int workers : {1, 3, 16}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        const pkgtool::CheckReport r = pkgtool::checkAppDir(app.path(), needs, workers);
        // 12 good packages and 3 faulty ones are needed, which makes 15; the two extra zip files
        // bring it to 17. The text file notes.txt is not counted.
        EXPECT_EQ(r.checked, 17);
        // Counts packages, not lines: short, missing, text and broken make 4, although short.zip
        // alone fills two of the five lines.
        EXPECT_EQ(r.failed, 4);
        // Lines for needed packages follow the order of the needs, and unneeded ones come after
        // them. A refusal is compared up to its colon, which leaves the wording of the reason
        // free.
        EXPECT_THAT(r.lines,
                    ElementsAre("FAIL ui/short.zip: timeline delay has 3 frames, needs 100",
                                "FAIL ui/short.zip: no timeline shield",
                                "FAIL ui/missing.zip: package ui/missing.zip is missing",
                                StartsWith("FAIL ui/text.zip: package ui/text.zip refused: "),
                                StartsWith("FAIL extra/broken.zip: package extra/broken.zip "
                                           "refused: ")));
    }
}

}  // namespace
