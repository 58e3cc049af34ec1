/*
 * Lists the asset builds as named closures; calling jobs builds nothing, and the work happens when
 * a caller runs an entry.
 */
#include "Ui.hpp"

namespace ui {

// Each closure holds its own copy of out, so it stays valid after the caller's string is gone. The
// nine archive jobs each write a separate file, while the last three share the directory out +
// "/embedded".
std::vector<Job> jobs(const std::string& out) {
    // Heaviest first so the pool finishes together.
    return {
        {"ui/UI_GamePlay.zip", [out] { buildUiGamePlay(out + "/ui/UI_GamePlay.zip"); }},
        {"ui/Help_Scence.zip", [out] { buildHelp(out + "/ui/Help_Scence.zip"); }},
        {"ui/UI_Game.zip", [out] { buildUiGame(out + "/ui/UI_Game.zip"); }},
        {"ui/PieceGamePlay.zip", [out] { buildPieces(out + "/ui/PieceGamePlay.zip"); }},
        {"ui/PVPLayout.zip", [out] { buildPvpLayout(out + "/ui/PVPLayout.zip"); }},
        {"ui/Heroes.zip", [out] { buildHeroes(out + "/ui/Heroes.zip"); }},
        {"ui/popupSkill.zip", [out] { buildPopupSkill(out + "/ui/popupSkill.zip"); }},
        {"ui/popupEndGame.zip", [out] { buildPopupEndGame(out + "/ui/popupEndGame.zip"); }},
        {"effect/endGame.zip", [out] { buildEndGame(out + "/effect/endGame.zip"); }},
        {"embedded images", [out] { writeEmbeddedImages(out + "/embedded"); }},
        {"embedded font", [out] { writeBitmapFont(out + "/embedded"); }},
        {"embedded skeletons", [out] { writeSkeletonData(out + "/embedded"); }},
    };
}

}  // namespace ui
