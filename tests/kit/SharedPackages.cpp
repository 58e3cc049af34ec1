/*
 * Fills the static package slots that are empty or hold a package without its bundle, then steps
 * the harness until the three are ready or 3000 frames have passed. Slots already loaded are kept,
 * so later calls cost little.
 */
#include "SharedPackages.hpp"

#include <memory>

#include "Game/base/KivObject.hpp"
#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"
#include "engine/Harness.hpp"

namespace testkit {

bool loadSharedPackages(engine::Harness& h) {
    auto ready = [](const std::shared_ptr<KivObject>& k) { return k && k->kivBundle; };
    if (!ready(UI::kivUI)) UI::kivUI = std::make_shared<KivObject>(UI::PACKAGE_UI);
    if (!ready(UI::kivUIGamePlay))
        UI::kivUIGamePlay = std::make_shared<KivObject>(UI::PACKAGE_GAMEPLAY);
    if (!ready(PieceUI::kivUI)) PieceUI::kivUI = std::make_shared<KivObject>(PieceUI::PACKAGE);
    return h.stepUntil(
        [&] { return ready(UI::kivUI) && ready(UI::kivUIGamePlay) && ready(PieceUI::kivUI); },
        3000);
}

}  // namespace testkit
