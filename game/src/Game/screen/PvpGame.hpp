#pragma once
// The PvP lobby. For now only the drawn opponent row, which the battle reads;
// the lobby screen itself grows around it.
#include <string>

#include "engine/DisplayObject.hpp"

class PvpGame : public engine::Sprite {
public:
    // The drawn row of "tIUPVP" as decimal text ("1" .. "58"); empty before the first draw.
    static inline std::string idUserPVP;

    static const std::string& getIdUserPVP() { return idUserPVP; }
};
