// ui/PieceGamePlay.zip: "diamond1" .. "diamond5", each 56 x 56 from its origin.
#include "Art.hpp"
#include "Ui.hpp"

namespace ui {

// Draws each of the five piece types into its own square region, wraps it in a timeline with a
// single frame, and writes the package after the loop.
void buildPieces(const std::string& path) {
    kit::PackageBuilder pkg;
    for (int type = 1; type <= 5; ++type) {
        kit::RegionRef r =
            pkg.region("piece" + std::to_string(type), {0, 0, art::kPiece, art::kPiece},
                       [type](kit::Canvas& cv) { art::piece(cv, type); });
        kit::Timeline t = pkg.timeline("diamond" + std::to_string(type));
        t.add().image(1, r);
    }
    pkg.write(path);
}

}  // namespace ui
