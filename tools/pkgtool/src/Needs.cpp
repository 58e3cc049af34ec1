#include "Needs.hpp"

#include <string>

namespace pkgtool {

namespace {

TimelineNeed first(std::vector<ChildNeed> children = {}) {
    return {"", 1, 0, std::move(children)};
}

TimelineNeed named(std::string linkage, int minFrames = 1, std::vector<ChildNeed> children = {}) {
    return {std::move(linkage), minFrames, 0, std::move(children)};
}

std::vector<PackageNeed> build() {
    std::vector<PackageNeed> out;
    const ChildKind Clip = ChildKind::Clip;

    // Package 0 of UI: the overlays, the main menu, the map's back button,
    // the skill popup's focus mark, the ice and stone overlays, the skill flash.
    {
        TimelineNeed menu = named("ui_menu", 1, {{"lstMenu", Clip}});
        for (const char* b :
             {"btnStart", "btnPvp", "btnHero", "btnSkill", "btnHelp", "btnLeadBoard"})
            menu.children.push_back({std::string("lstMenu/") + b});
        out.push_back(
            {"ui/UI_Game.zip",
             {named("focusArrow"), named("Preloader"), menu, named("backButton"),
              named("focusTarget"), named("ui_ice"), named("ui_stone"), named("activeSkillEff")}});
    }
    // Package 1 of UI: the battle's clips.
    {
        PackageNeed p{"ui/UI_GamePlay.zip", {named("ui_vs")}};
        for (int id = 1; id <= 10; ++id)
            p.timelines.push_back(named("ui_skill" + std::to_string(id)));
        p.timelines.push_back(named("ui_skill-1"));
        p.timelines.push_back(named("ui_skill-2"));
        p.timelines.push_back({"delay", 100, 100, {}});  // stopped at frames 1 .. 100
        // Health stands on frame 1, mana and limit on frame 100.
        p.timelines.push_back(named("health", 1, {{"mItem"}}));
        p.timelines.push_back(named("mana", 100, {{"mItem"}}));
        p.timelines.push_back(named("limit", 100, {{"mItem"}}));
        p.timelines.push_back(named("shield"));
        for (const char* e :
             {"effRemovePiece", "effSword", "effPoint", "effBuzz", "effLazer", "eff1Hor", "eff1Ver",
              "eff2Cheo", "piece4Huong", "pieceBuzz", "pieceHut"})
            p.timelines.push_back(named(e));
        out.push_back(std::move(p));
    }
    {
        PackageNeed p{"ui/PieceGamePlay.zip", {}};
        for (int t = 1; t <= 5; ++t) p.timelines.push_back(named("diamond" + std::to_string(t)));
        out.push_back(std::move(p));
    }
    // Screens and popups, each read from its first timeline once loaded.
    out.push_back({"ui/Help_Scence.zip",
                   {first({{"pet0", Clip},
                           {"pet1", Clip},
                           {"mStep1", Clip},
                           {"mStep2"},
                           {"mStep3"},
                           {"btnNext"},
                           {"btnBack"}})}});
    out.push_back({"ui/PVPLayout.zip",
                   {first({{"btnStartPVP"}, {"btnBack"}, {"mVs", Clip}, {"mSearch", Clip}})}});
    {
        TimelineNeed t = first({{"mDetail", Clip},
                                {"mDetail/btnClose"},
                                {"mDetail/txtDetail", ChildKind::Text},
                                {"mLstHero", Clip},
                                {"mLstHero/btnClose"}});
        for (int n = 0; n <= 10; ++n) {
            t.children.push_back({"mLstHero/btnChoose" + std::to_string(n)});
            t.children.push_back({"mLstHero/btnDetail" + std::to_string(n)});
        }
        out.push_back({"ui/Heroes.zip", {t}});
    }
    {
        // Frame 1 marks an owned skill, frame 2 a locked one.
        TimelineNeed t = first({{"btnClose"}, {"detailBox"}});
        for (int i = 0; i <= 9; ++i)
            t.children.push_back({"skillItem" + std::to_string(i), Clip, 2});
        out.push_back({"ui/popupSkill.zip", {t}});
    }
    out.push_back(
        {"ui/popupEndGame.zip", {first({{"btnClose"}, {"mWin", Clip}, {"mLose", Clip}})}});

    // Map pages: page N holds the buttons of pets 10N - 8 .. 10N + 1; page 11 none.
    // Every page has its banner, which the map hides under a battle.
    for (int page = 1; page <= 11; ++page) {
        TimelineNeed t = first({{"banner"}});
        if (page <= 10)
            for (int pet = 10 * page - 8; pet <= 10 * page + 1; ++pet)
                t.children.push_back({"pet" + std::to_string(pet)});
        out.push_back({"map/map" + std::to_string(page) + ".zip", {t}});
    }
    // Characters: heroes 1 and -2 .. -11 with two attacks each, pets 2 .. 101.
    std::vector<int> heroes = {1};
    for (int id = -2; id >= -11; --id) heroes.push_back(id);
    for (int id : heroes) {
        const std::string base = "pet/" + std::to_string(id);
        out.push_back({base + ".zip", {first()}});
        out.push_back({base + "_atk.zip", {first()}});
        out.push_back({base + "_atk2.zip", {first()}});
    }
    for (int id = 2; id <= 101; ++id)
        out.push_back({"pet/" + std::to_string(id) + ".zip", {first()}});
    out.push_back({"effect/endGame.zip", {first()}});
    return out;
}

}  // namespace

const std::vector<PackageNeed>& gameNeeds() {
    static const std::vector<PackageNeed> needs = build();
    return needs;
}

}  // namespace pkgtool
