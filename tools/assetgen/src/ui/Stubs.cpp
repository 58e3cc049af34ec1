/*
 * Gives eight of the functions declared in Ui.hpp empty bodies: calling one returns at once and
 * writes nothing.
 */
#include "Ui.hpp"
namespace ui {
void buildUiGame(const std::string&) {}
void buildHelp(const std::string&) {}
void buildPvpLayout(const std::string&) {}
void buildHeroes(const std::string&) {}
void buildPopupSkill(const std::string&) {}
void buildPopupEndGame(const std::string&) {}
void buildEndGame(const std::string&) {}
void writeBitmapFont(const std::string&) {}
}  // namespace ui
