// The interface packages, embedded images, the bitmap font and the skeleton data.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

struct Job {
    std::string name;
    std::function<void()> run;
};

// One job per package or embedded set, all independent of each other.
std::vector<Job> jobs(const std::string& outDir);

void buildUiGame(const std::string& path);
void buildUiGamePlay(const std::string& path);
void buildPieces(const std::string& path);
void buildHelp(const std::string& path);
void buildPvpLayout(const std::string& path);
void buildHeroes(const std::string& path);
void buildPopupSkill(const std::string& path);
void buildPopupEndGame(const std::string& path);
void buildEndGame(const std::string& path);
void writeEmbeddedImages(const std::string& dir);
void writeBitmapFont(const std::string& dir);
void writeSkeletonData(const std::string& dir);

}  // namespace ui
