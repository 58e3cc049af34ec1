/*
 * Builds, runs and tears down one side of a battle. createMap makes the board, initGame adds the
 * characters and skill icons, and startGame sets the board going; opPlayer has to be linked before
 * initGame, because the board picks up its opponent there. Skill events end up as calls on this
 * side's board or the opponent's, while attack animations take turns with the idle character
 * inside one container. The end of the battle is passed to both boards once, and destroy undoes
 * everything, including the links the opponent holds to this side.
 */
#include "Game/base/Player.hpp"

#include <any>
#include <cstdio>
#include <exception>

#include "Game.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/PointUI.hpp"
#include "Game/element/Skill.hpp"
#include "Game/events/GameEvent.hpp"
#include "Game/screen/InGame.hpp"
#include "Game/screen/Menu.hpp"
#include "Game/screen/PvpGame.hpp"
#include "Game/utilities/MyMath.hpp"
#include "Game/utilities/Utilities.hpp"

namespace {

using engine::store::Value;

// The whole number a text holds, or 0 for anything else.
int wholeNumber(const std::string& text) {
    // Text that is not a whole number becomes 0, which the callers treat as an ordinary id that
    // matches nothing special.
    return MyMath::wholeNumber(text).value_or(0);
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so the types can
// be tried in turn. Anything else, an empty value included, gives 0, which activeSkill ignores.
int anyToInt(const std::any& a) {
    if (const int* i = std::any_cast<int>(&a)) return *i;
    if (const std::int64_t* l = std::any_cast<std::int64_t>(&a)) return static_cast<int>(*l);
    if (const std::string* s = std::any_cast<std::string>(&a)) return wholeNumber(*s);
    return 0;
}

// Scales a skill icon so that it measures `size` x `size` units.
void fitIcon(engine::DisplayObject& icon, float size) {
    // Each side is tested on its own: one that measures zero has nothing to scale and is left as
    // it is.
    if (icon.width() > 0) icon.setWidth(size);
    if (icon.height() > 0) icon.setHeight(size);
}

// Takes the member by reference, so the owner's pointer is null afterwards and a second call does
// nothing.
void release(std::shared_ptr<KivObject>& kiv) {
    if (!kiv) return;
    kiv->removeFromParent();
    kiv->destroy();
    kiv->dispose();
    kiv.reset();
}

}  // namespace

Player::Player() = default;

Player::~Player() {
    // Covers a side dropped without endLevel; after endLevel this returns at once because
    // destroyed_ is set.
    destroy();
}

// ---------------------------------------------------------------- set-up

void Player::createMap(bool me) {
    // Set before anything else, since the layout choice below and the later set-up steps branch on
    // it.
    isMe = me;
    boardGame = engine::make<BoardGame>(this, isMe);
    // Eight columns, eight rows and five piece types.
    boardGame->createMap(8, 8, 5);
    addChild(boardGame);
    // The id is kept so that destroy can take the listener off again; the lambda captures this.
    endListener_ =
        addEventListener(GameEvent::END_GAME, [this](engine::Event&) { endGameHandler(); });
    if (isMe)
        setSizeAndLocatePlayer();
    else
        setSizeAndLocateNPC();
}

void Player::setSizeAndLocatePlayer() {
    if (!boardGame) return;
    boardGame->setPosition(170, 25);
    boardGame->setScale(0.95f);
}

void Player::setSizeAndLocateNPC() {
    if (!boardGame) return;
    boardGame->setPosition(640, 35);
    boardGame->setScale(0.3f);
}

std::shared_ptr<KivObject> Player::makeCharacter(const std::string& id, const std::string& suffix,
                                                 bool loop, float x, bool mirrored) {
    // The package path is the folder, the id and the suffix: id "-3" with "_atk" loads
    // "-3_atk.zip".
    auto kiv = engine::make<KivObject>(GameConstants::pathPet + id + suffix + ".zip");
    if (loop)
        kiv->playing();
    else
        kiv->isLoop(false);
    kiv->setPosition(x, CHARACTER_Y);
    if (mirrored) kiv->setScaleX(-1);
    return kiv;
}

void Player::initGame(int lv, const std::string& idPet) {
    curPetFight = idPet;
    // The container must exist before any changeStatusHero call, which returns early without it.
    mCharaContain = engine::make<engine::Sprite>();
    addChild(mCharaContain);
    if (isMe) {
        if (Game::localData()) Game::localData()->getHeroChosenFromSo();
        const std::string hero = std::to_string(UserInfo::heroChosen);
        mCharacter = makeCharacter(hero, "", true, 30, false);
        mHeroAtk1 = makeCharacter(hero, "_atk", false, 50, false);
        mHeroAtk2 = makeCharacter(hero, "_atk2", false, 50, false);
        loadListSkill();
    } else {
        mCharacter = makeCharacter(idPet, "", true, 780, true);
        // In mode 0 the pet borrows the attacks of a boss hero: pet "12" stands idle as itself but
        // attacks with the "-3" packages. In other modes the same id serves for both.
        const std::string hero =
            Menu::gameMode == 0 ? getSummonBossById(wholeNumber(idPet)) : idPet;
        mHeroAtk1 = makeCharacter(hero, "_atk", false, 780, true);
        mHeroAtk2 = makeCharacter(hero, "_atk2", false, 780, true);
        mCharaContain->setTouchable(false);
        loadNpcSkill();
    }
    // Only the idle character is shown at first. The two attack characters stay without a parent
    // until changeStatusHero adds them.
    mCharaContain->addChild(mCharacter);
    if (boardGame) {
        // Reads this side's opPlayer now, so a link made later would not reach the board.
        boardGame->setOpposite();
        boardGame->initGame(lv);
    }
}

void Player::startGame() {
    if (boardGame) boardGame->startGame();
}

std::string Player::getSummonBossById(int petId) {
    // Chapter N holds the pets 10N - 8 .. 10N + 1 and attacks with hero -(N + 1).
    if (petId < 12 || petId >= 102) return "-2";
    // Pet 57 gives 55 / 10 + 1 = 6, so "-7"; the last pet in range, 101, gives chapter 10 and
    // "-11". Ids outside 12 to 101 have already left with "-2", which is also the right answer for
    // chapter 1.
    const int chapter = (petId - 2) / 10 + 1;
    return std::to_string(-(chapter + 1));
}

// ---------------------------------------------------------------- skills

Value Player::debugSkillBar() {
    // Pairs of skill id and delay. The ids are the same twelve numbers that activeSkill switches
    // on.
    static const int bar[12][2] = {{1, 8},  {2, 9},  {3, 10}, {4, 11},  {5, 12},  {6, 13},
                                   {7, 14}, {8, 15}, {9, 16}, {10, 17}, {-1, 18}, {-2, 19}};
    Value rows = Value::array();
    for (const auto& [id, delay] : bar) {
        Value row = Value::object();
        row.set("id", id);
        row.set("delay", delay);
        rows.push(row);
    }
    return rows;
}

std::shared_ptr<Skill> Player::addSkill(const Value& row, int index, bool npc) {
    auto skill = engine::make<Skill>();
    skill->init(row, !npc);
    if (npc) {
        // Five icons to a row, 30 units apart: index 7 lands in column 2 of row 1, at x 695 and y
        // 205.
        skill->setPosition(static_cast<float>(635 + 30 * (index % 5)),
                           static_cast<float>(175 + 30 * (index / 5)));
        fitIcon(*skill, 30);
    } else {
        // Three icons to a row, 50 units apart: index 7 lands in column 1 of row 2, at x 50 and y
        // 136.
        skill->setPosition(static_cast<float>(50 * (index % 3)),
                           static_cast<float>(36 + 50 * (index / 3)));
        fitIcon(*skill, 47);
    }
    addChild(skill);
    // The lambda captures this, so destroy removes these listeners before it lets the skills go.
    skill->addEventListener(Skill::ACTIVE_SKILL, [this](engine::Event& e) { activeSkill(e); });
    return skill;
}

void Player::loadListSkill() {
    const Value rows = Game::isRelease ? UserInfo::lstSkillIdUserChosen : debugSkillBar();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Value row = rows.at(i);
        // A row that is not an object is skipped. The position comes from the list's length, not
        // from i, so a skipped row leaves no gap in the bar.
        if (!row.isObject()) continue;
        aLstSkill.push_back(addSkill(row, static_cast<int>(aLstSkill.size()), false));
    }
}

void Player::loadNpcSkill() {
    // Without the local data there are no tables to read, and the opponent simply has no skills.
    if (!Game::localData()) return;
    LocalData& db = *Game::localData();
    std::vector<int> ids;
    if (Menu::gameMode == 0) {
        // In mode 0 the column "s" of the boss row is a list of skill ids.
        const Value row = db.selectTable("id", db.tb_skill_Boss_Define, Value(curPetFight));
        const Value list = row.get("s");
        for (std::size_t i = 0; i < list.size(); ++i)
            ids.push_back(static_cast<int>(list.at(i).asInt()));
    } else if (!PvpGame::getIdUserPVP().empty()) {
        const Value row = db.selectTable("id", db.tb_Info_User_PVP, Value(PvpGame::getIdUserPVP()));
        // Here "s" is a number, not a list: 3 gives skills 1, 2 and 3, anything above 10 stops at
        // 10, and 0 or less gives none.
        const auto n = row.get("s").asInt();
        for (int id = 1; id <= n && id <= 10; ++id) ids.push_back(id);
    }
    for (int id : ids) {
        const Value row = db.selectTable("id", db.tb_Skill_Info, Value(id));
        // A missing row costs the opponent that one skill; the rest still load and close up in the
        // grid.
        if (!row.isObject()) {
            std::fprintf(stderr, "Player: no skill row %d for opponent %s\n", id,
                         curPetFight.c_str());
            continue;
        }
        aNpcLstSkill.push_back(addSkill(row, static_cast<int>(aNpcLstSkill.size()), true));
    }
}

void Player::activeSkill(engine::Event& event) {
    if (destroyed_ || !boardGame) return;
    if (isMe) {
        // A sound that cannot be played is only logged, so the skill still takes effect.
        try {
            Utilities::playSound("burning");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Player: %s\n", e.what());
        }
    }
    BoardGame& own = *boardGame;
    // The opponent may be unlinked or already destroyed; the skills aimed at it then do nothing.
    BoardGame* other = opPlayer ? opPlayer->boardGame.get() : nullptr;
    PointUI* bars = own.pointUI.get();
    // Numbers 1 to 10 help this side, through its bars or its own board, while -1 and -2 put
    // pieces on the opponent's board. Other numbers are ignored.
    switch (anyToInt(event.data())) {
        case 1:
            if (bars) bars->updateHealth(200);
            break;
        case 2:
            own.createBombPiece();
            break;
        case 3:
            if (bars) bars->updateAmor(200);
            break;
        case 4:
            if (bars) bars->updateMana(200);
            break;
        case 5:
            own.clear1Vertical();
            break;
        case 6:
            own.createIntersectPiece();
            break;
        case 7:
            own.clearRandom5Piece();
            break;
        case 8:
            own.createBlackHolePiece();
            break;
        case 9:
            own.clear1Horizal();
            break;
        case 10:
            own.clear2HangCheo();
            break;
        case -1:
            if (other) other->createIcePiece();
            break;
        case -2:
            if (other) other->createStonePiece();
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- hero attacks

void Player::changeStatusHero(int type) {
    // May be called before initGame or after destroy, when there is no container to draw in.
    if (destroyed_ || !mCharaContain) return;
    if (type == 1 || type == 2) {
        Attack& atk = attack(type);
        KivObject* kiv = atk.kiv->get();
        // An attack whose package has not loaded (or failed to) has nothing
        // to show: the idle character stays; the hit still lands.
        if (kiv && kiv->kivClip) {
            // The idle character may already be out of the container if an earlier attack is still
            // showing, hence the parent check.
            if (mCharacter && mCharacter->parent() == mCharaContain.get())
                mCharaContain->removeChild(mCharacter.get());
            mCharaContain->addChild(*atk.kiv);
            kiv->addEventEnterFrame();
            // If the same attack is started again before it ended, the listener of the earlier run
            // is still attached. Dropping it keeps one end handler for each attack.
            kiv->removeEventListener(atk.endListener);
            atk.endListener = kiv->addEventListener(
                KivObject::END_ANIMATION, [this, &atk](engine::Event&) { onAttackEnd(atk); });
            // The clip is reused for every attack, so it has to be sent back to its first frame.
            kiv->kivClip->gotoAndPlay(1);
        }
    } else if (type == 0 && mCharacter) {
        mCharaContain->addChild(mCharacter);
    }
    // The attack is drawn over the other side.
    if (inGame) inGame->setChildIndexPlayer(isMe);
}

// Runs when an attack clip reports its end: takes the clip out, puts the idle character back and
// drops the listener, which changeStatusHero attaches afresh for the next run.
void Player::onAttackEnd(Attack& atk) {
    KivObject* kiv = atk.kiv->get();
    if (!kiv || !mCharaContain) return;
    kiv->removeEventListener(atk.endListener);
    atk.endListener = 0;
    if (kiv->parent() == mCharaContain.get()) mCharaContain->removeChild(kiv);
    if (mCharacter) mCharaContain->addChild(mCharacter);
}

// ---------------------------------------------------------------- end and teardown

void Player::endGameHandler() {
    // One battle ends once: whichever side relays it, the other does not again.
    if (destroyed_ || endRelayed_ || (opPlayer && opPlayer->endRelayed_)) return;
    // Raised before the boards are told, so a repeat arriving during those calls is turned away by
    // the check above.
    endRelayed_ = true;
    if (boardGame) boardGame->showAnimationEndGame();
    if (opPlayer && opPlayer->boardGame) opPlayer->boardGame->showAnimationEndGame();
}

void Player::destroy() {
    if (destroyed_) return;
    // Set first, so that a skill, attack or end event arriving during the teardown returns early.
    destroyed_ = true;
    for (auto* list : {&aLstSkill, &aNpcLstSkill}) {
        for (auto& skill : *list) {
            // The listener goes first because it calls back into this side.
            skill->removeEventListeners(Skill::ACTIVE_SKILL);
            skill->destroy();
            skill->removeFromParent();
            skill->dispose();
        }
        list->clear();
    }
    // Characters still loading are dropped with their loads.
    release(mCharacter);
    // Each Attack points at mHeroAtk1 or mHeroAtk2, so releasing through it empties those members
    // too. The listener has to come off while the object still exists.
    for (Attack* atk : {&atk1_, &atk2_}) {
        if (*atk->kiv) (*atk->kiv)->removeEventListener(atk->endListener);
        atk->endListener = 0;
        release(*atk->kiv);
    }
    if (mCharaContain) {
        mCharaContain->removeFromParent();
        mCharaContain->dispose();
        mCharaContain.reset();
    }
    if (boardGame) {
        // Ends the board's timer, frame loop and delayed calls before the board is disposed and
        // dropped.
        boardGame->endLevel();
        boardGame->dispose();
        boardGame->removeFromParent();
        boardGame.reset();
    }
    // The opponent's board must not reach this side any more.
    if (opPlayer) {
        // A link is cleared only if it still points here, so one that has since been set to
        // another side is kept.
        if (opPlayer->boardGame && opPlayer->boardGame->opPlayer == this)
            opPlayer->boardGame->opPlayer = nullptr;
        if (opPlayer->opPlayer == this) opPlayer->opPlayer = nullptr;
    }
    opPlayer = nullptr;
    removeEventListener(endListener_);
    endListener_ = 0;
}
