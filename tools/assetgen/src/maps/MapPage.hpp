#pragma once

#include <string>
#include <vector>

#include "chars/Rig.hpp"

// The level map's pages: page N (1..10) is chapter N's landscape with its ten
// pet buttons on a winding path; page 11 is the victory summit.
namespace maps {

inline constexpr int kPages = 11;

struct Node {
    int petId;
    double x, y;  // centre of the button on the stage
    bool reward;
};

// The pet buttons of a page in path order (empty for page 11).
std::vector<Node> nodesOf(int page);

// The image child of every page that holds the chapter's banner.
inline constexpr const char* kBannerName = "banner";

// Page package: its first timeline is a looping ambient scene whose image
// children "pet" + id are the buttons, and "banner" the chapter's title.
rig::Package buildPage(int page);

}  // namespace maps
