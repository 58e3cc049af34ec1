// Saves build/screens/board.png: the user side's board mid-cascade with its
// special pieces, the NPC side's small board beside it, both where the
// battle screen puts them.
#include <filesystem>
#include <string>

#include "BoardFixture.hpp"
#include "engine/Image.hpp"

TEST_F(BoardTest, PictureOfTwoBoardsMidCascade) {
    auto backdrop = engine::make<engine::Image>(Assets::getTexture("Background"));
    if (!backdrop->texture()) backdrop->setSize(800, 480);
    backdrop->setWidth(800);
    backdrop->setHeight(480);
    screen->addChildAt(backdrop, 0);

    BoardGame& mine = user(true);
    BoardGame& theirs = opponent(true);
    placeAsInBattle(mine, theirs);
    setGrid(mine,
            "1 2 3 4 5 1 2 3\n"
            "2 3 4X 5 1 2 3 4\n"
            "3 4 5 1 2 3 4 5\n"
            "4 5 1 2 3 4B 5 1\n"
            "5 1 2 3 4 5 1 2\n"
            "1 2H 3 2 2 1 2 3\n"
            "2 3 4 5 1 2 3i 4\n"
            "3 4s 5 1 2 2 4 5\n");
    // A swap that brings a third blood piece in: the cascade starts.
    mine.pieceAt(5, 6)->dispatchEventWith(Piece::SWAP_PIECE, false, Piece::SwapData{{"H", 5}});
    ASSERT_TRUE(mine.isSwapping);
    h.stepUntil([&] { return removedTotal(mine) > 0; }, 120);
    h.step(9);  // new pieces falling, removal bursts under way

    const std::string dir = std::string(GAME_ASSET_DIR) + "/../screens";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/board.png";
    ASSERT_TRUE(h.screenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    int falling = 0;
    for (int c = 0; c < 8; ++c) falling += mine.pieceAt(c, 0)->y() < mine.cellY(0);
    EXPECT_GT(falling, 0) << "the picture shows the cascade, not a still board";
}
