#pragma once
// One side of a battle: its board, its idle character and two hero-attack
// animations, its skills, and the relay of the battle's end to both boards.
// The user side (MyPlayer) and the NPC side (NpcPlayer) differ only in data
// and layout. The board reaches its side through the BoardSide seam.
#include <memory>
#include <string>
#include <vector>

#include "Game/element/board/BoardSide.hpp"
#include "engine/DisplayObject.hpp"
#include "engine/Event.hpp"
#include "engine/Store.hpp"

class BoardGame;
class InGame;
class KivObject;
class Skill;

class Player : public engine::Sprite, public BoardSide {
public:
    // Every character stands on this line.
    static constexpr float CHARACTER_Y = 330;

    Player();
    ~Player() override;

    // --- set-up, in the battle screen's order ------------------------------------
    void createMap(bool isMe);
    void setSizeAndLocatePlayer();
    void setSizeAndLocateNPC();
    // Characters, skills, then the board's opponent and its bars.
    void initGame(int lv, const std::string& idPet);
    void startGame();
    // Releases everything this side made; also what is still loading.
    void destroy();

    // The hero-attack animation: 1 or 2 plays that attack once, 0 goes back to the idle character.
    void changeStatusHero(int type) override;

    // The boss hero whose attacks a single-mode pet uses: "-2" .. "-11".
    static std::string getSummonBossById(int petId);
    // The skill rows of the fixed debug skill bar: all twelve with short delays.
    static engine::store::Value debugSkillBar();

    // --- BoardSide ------------------------------------------------------------------
    bool isUserSide() const override { return isMe; }
    engine::DisplayObjectContainer* sideView() override { return this; }
    BoardSide* opponentSide() const override { return opPlayer; }
    BoardGame* sideBoard() const override { return boardGame.get(); }

    InGame* inGame = nullptr;
    std::shared_ptr<BoardGame> boardGame;
    bool isMe = false;
    Player* opPlayer = nullptr;
    std::string curPetFight;
    std::shared_ptr<engine::Sprite> mCharaContain;
    std::shared_ptr<KivObject> mCharacter;
    std::shared_ptr<KivObject> mHeroAtk1;
    std::shared_ptr<KivObject> mHeroAtk2;
    std::vector<std::shared_ptr<Skill>> aLstSkill;
    std::vector<std::shared_ptr<Skill>> aNpcLstSkill;

    // True once this side has passed the battle's end on to both boards.
    bool endRelayed() const { return endRelayed_; }

protected:
    void loadListSkill();
    void loadNpcSkill();

private:
    struct Attack {
        std::shared_ptr<KivObject>* kiv;
        engine::ListenerId endListener = 0;
    };
    std::shared_ptr<KivObject> makeCharacter(const std::string& id, const std::string& suffix,
                                             bool loop, float x, bool mirrored);
    std::shared_ptr<Skill> addSkill(const engine::store::Value& row, int index, bool npc);
    void activeSkill(engine::Event& event);
    void endGameHandler();
    void onAttackEnd(Attack& attack);
    Attack& attack(int type) { return type == 1 ? atk1_ : atk2_; }

    Attack atk1_{&mHeroAtk1};
    Attack atk2_{&mHeroAtk2};
    engine::ListenerId endListener_ = 0;
    bool endRelayed_ = false;
    bool destroyed_ = false;
};
