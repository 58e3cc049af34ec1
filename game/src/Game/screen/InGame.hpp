#pragma once
// The battle screen: sets up one battle between the user side and the NPC
// side, shows the "ready" image and the VS clip while both are prepared,
// starts both boards together 3 s later, raises a side while its hero
// attacks, and tears the battle down. Its owner places it and calls endLevel.
// One screen may host many battles, one after the other.
#include <memory>
#include <string>

#include "engine/DisplayObject.hpp"
#include "engine/Image.hpp"
#include "engine/Juggler.hpp"
#include "engine/Lifetime.hpp"
#include "engine/anim/MovieClip.hpp"

class MyPlayer;
class NpcPlayer;

class InGame : public engine::Sprite {
public:
    static inline const std::string NAME = "InGame";
    // Seconds from the set-up to the start of both boards.
    static constexpr double START_DELAY = 3.0;

    InGame();
    ~InGame() override;

    // Sets up a battle at difficulty lv against idPet (pet id, or hero id in PvP)
    // and starts it 3 s later. A battle still set up is torn down first.
    void loadGameByLevel(int lv, const std::string& idPet);
    // Raises the user side (true) or the NPC side (false) above everything else.
    void setChildIndexPlayer(bool isMe);
    // Tears the battle down; also within the first 3 s, and safe to call twice.
    void endLevel();

    // A touch on what the battle shows for good (the sides with their boards,
    // bars, skill icons and characters, the VS badge, the ready image) stays
    // in the battle, even where that takes no touches itself: nothing under
    // the battle screen is reached through it. Floating numbers and effects
    // come and go; touches pass them.
    engine::DisplayObject* hitTest(engine::Point local) override;
    bool covers(engine::Point local) const;

    // True from the set-up until the boards have started (or the battle was torn down).
    bool startPending() const { return startCall_ != 0; }

    std::shared_ptr<MyPlayer> myPlayer;
    std::shared_ptr<NpcPlayer> npcPlayer;
    std::shared_ptr<engine::Image> ready;
    engine::anim::MovieClipPtr mVS;

private:
    void startGame();
    void removeReady();

    engine::JugglerId startCall_ = 0;
    // Guards the delayed start; a teardown ends it.
    engine::Lifetime lifetime_{engine::Lifetime::Start::Later};
};
