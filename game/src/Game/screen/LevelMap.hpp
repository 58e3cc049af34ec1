#pragma once
// The paged level map. For now only the page the battle reads and writes;
// the map screen itself grows around it.
#include "engine/DisplayObject.hpp"

class LevelMap : public engine::Sprite {
public:
    // The page shown (or loaded at the next turn or reload): 1 to 11.
    static inline int curMapId = 1;

    // The page holding the frontier pet: ceil((progress + 1) / 10), at least 1.
    static int progressPage(int curLevelWin);
    static int progressPage();
};
