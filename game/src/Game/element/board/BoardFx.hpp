#pragma once
// What a board shows and plays around its rules: its sounds, the firing
// effects of special pieces, the removal effects and the line-clear effects.
// Only the user side's board has them (UserBoardFx); the NPC side's board is
// silent (SilentBoardFx), and so is any board a test hands a silent one, so
// the rules run without effect packages or sounds.
#include <memory>
#include <string>

class BoardGame;
class Effect;

class BoardFx {
public:
    virtual ~BoardFx() = default;

    // Makes the effects only this side shows; createMap calls it.
    virtual void prepare() {}
    // The start of the battle: its sound and the looping battle music.
    virtual void startMusic() {}

    virtual void sound(const std::string& name, int loop) = 0;
    // A special piece of that kind fires at (x, y), the piece's position.
    virtual void pieceEffect(int kind, float x, float y) = 0;
    // A piece was removed at (x, y), its last position.
    virtual void removeEffect(float x, float y) = 0;
    // A line-clearing skill plays its single effect (one of the board's) at (x, y).
    virtual void lineEffect(const std::shared_ptr<Effect>& eff, float x, float y) = 0;
};

class SilentBoardFx final : public BoardFx {
public:
    void sound(const std::string&, int) override {}
    void pieceEffect(int, float, float) override {}
    void removeEffect(float, float) override {}
    void lineEffect(const std::shared_ptr<Effect>&, float, float) override {}
};

// Plays through the board's effect pools and the game's sound player.
class UserBoardFx final : public BoardFx {
public:
    explicit UserBoardFx(BoardGame& board) : board_(board) {}

    void prepare() override;
    void startMusic() override;

    void sound(const std::string& name, int loop) override;
    void pieceEffect(int kind, float x, float y) override;
    void removeEffect(float x, float y) override;
    void lineEffect(const std::shared_ptr<Effect>& eff, float x, float y) override;

private:
    BoardGame& board_;
};
