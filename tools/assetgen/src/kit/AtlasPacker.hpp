// Packs rectangles onto atlas pages (MaxRects, best short side fit).
#pragma once

#include <vector>

namespace kit {

struct PackSize {
    int w = 0, h = 0;
};

struct PackPlace {
    int page = 0;
    int x = 0, y = 0;  // top-left of the content; its padding lies around it
};

struct PackResult {
    std::vector<PackPlace> places;  // one per input size, same order
    std::vector<PackSize> pages;    // trimmed to what is used
};

// Every item keeps `padding` px of its own on each side (for edge extrusion),
// so two items' contents are at least 2 * padding apart and at least
// `padding` from a page edge. Throws when an item cannot fit on a page.
PackResult packRects(const std::vector<PackSize>& sizes, int maxPage, int padding);

}  // namespace kit
