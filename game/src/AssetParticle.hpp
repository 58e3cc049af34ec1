#pragma once
// Linkage names of the battle's effect and special-piece clips in "ui/UI_GamePlay.zip".
class AssetParticle {
public:
    AssetParticle() = delete;
    static constexpr const char* Eff4Huong = "effLazer";
    static constexpr const char* EffBom = "effBuzz";
    static constexpr const char* EffPiece4Huong = "piece4Huong";
    static constexpr const char* EffPieceBom = "pieceBuzz";
    static constexpr const char* EffPiece5vien = "pieceHut";
    // Never made into a clip; the board only sorts returned effects by it.
    static constexpr const char* EffHut = "effHut";
    static constexpr const char* Eff1 = "eff1";
    static constexpr const char* Eff2 = "eff2";
    static constexpr const char* Eff3 = "eff3";
    static constexpr const char* Eff4 = "eff4";
    static constexpr const char* Eff5 = "eff5";
    static constexpr const char* Eff6 = "eff6";
};
