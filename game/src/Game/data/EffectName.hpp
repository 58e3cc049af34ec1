#pragma once
#include <string>

// Linkage names of battle effect clips; also the keys of the board's effect pools.
class EffectName {
public:
    EffectName() = delete;
    static inline const std::string effSword = "effSword";
    static inline const std::string EffRemovePiece = "effRemovePiece";
    static inline const std::string effPoint = "effPoint";
    static inline const std::string effExplosion = "explosion.zip";
};
