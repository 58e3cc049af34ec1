/*
 * Lays out rectangles on atlas pages without overlap. packRects grows every size by its padding
 * into a cell, orders the cells largest first and feeds them to a MaxRects bin, which tracks the
 * free space of one page. It first looks for a single page that holds everything, doubling one
 * side after each failure, and spreads the cells over several full pages only when the largest
 * page is too small. Last, it trims the pages to what they hold.
 */
#include "AtlasPacker.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

namespace kit {

namespace {

// The right and bottom edges are exclusive, so two rectangles that merely touch do not overlap.
struct R {
    int x, y, w, h;
};

// Also true for equal rectangles, in both directions, which is why the pruning in place() needs a
// tie-break: without it two equal ones would remove each other and their space would be lost.
bool contains(const R& a, const R& b) {
    return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

// The rectangles in free_ may overlap one another, each reaching as far as it can. A placement
// therefore has to be cut out of all of them, not just out of the one it was put in.
class MaxRects {
public:
    MaxRects(int w, int h) { free_.push_back({0, 0, w, h}); }

    // Takes the free rectangle with the smallest leftover on its tighter side. A 30x20 item leaves
    // 70 and 5 in a 100x25 space but 10 and 20 in a 40x40 one, so 5 beats 10 and the first wins.
    // `out` is untouched when nothing fits.
    bool insert(int w, int h, R& out) {
        int bestShort = INT_MAX, bestLong = INT_MAX;
        bool found = false;
        for (const R& f : free_) {
            if (w > f.w || h > f.h) continue;
            int lw = f.w - w, lh = f.h - h;
            int s = std::min(lw, lh), l = std::max(lw, lh);
            if (s < bestShort || (s == bestShort && l < bestLong)) {
                bestShort = s;
                bestLong = l;
                out = {f.x, f.y, w, h};
                found = true;
            }
        }
        if (!found) return false;
        place(out);
        return true;
    }

private:
    void place(const R& used) {
        std::vector<R> next;
        for (const R& f : free_) {
            if (used.x >= f.x + f.w || used.x + used.w <= f.x || used.y >= f.y + f.h ||
                used.y + used.h <= f.y) {
                next.push_back(f);
                continue;
            }
            // Up to four strips survive around the used area, each spanning the full height or
            // width of f, so they overlap at the corners. Using 10x10 at the corner of a free
            // 100x50 leaves 90x50 on the right and 100x40 below.
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w)
                next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h)
                next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        // Drop free rectangles that another one contains.
        std::vector<R> pruned;
        for (std::size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (std::size_t j = 0; j < next.size() && !inside; ++j) {
                if (i == j) continue;
                if (contains(next[j], next[i]) &&
                    (!contains(next[i], next[j]) || j < i))  // equal ones: keep the first
                    inside = true;
            }
            if (!inside) pruned.push_back(next[i]);
        }
        free_ = std::move(pruned);
    }

    std::vector<R> free_;
};

int pow2AtLeast(int v) {
    int p = 64;
    while (p < v) p *= 2;
    return p;
}

}  // namespace

PackResult packRects(const std::vector<PackSize>& sizes, int maxPage, int padding) {
    const int n = int(sizes.size());
    std::vector<PackSize> cell(n);
    long long area = 0;
    int widest = 1, tallest = 1;
    for (int i = 0; i < n; ++i) {
        cell[i] = {sizes[i].w + 2 * padding, sizes[i].h + 2 * padding};
        // Checked on the padded size. It also guarantees that any cell fits an empty page, which
        // the fallback below relies on to make progress.
        if (cell[i].w > maxPage || cell[i].h > maxPage)
            throw std::runtime_error("region of " + std::to_string(sizes[i].w) + "x" +
                                     std::to_string(sizes[i].h) + " px does not fit a page");
        area += (long long)cell[i].w * cell[i].h;
        widest = std::max(widest, cell[i].w);
        tallest = std::max(tallest, cell[i].h);
    }
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Big cells go first while space is still whole. The stable sort keeps equal cells in input
    // order, so the same input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int ma = std::max(cell[a].w, cell[a].h), mb = std::max(cell[b].w, cell[b].h);
        if (ma != mb) return ma > mb;
        return cell[a].h > cell[b].h;
    });

    PackResult result;
    result.places.resize(n);

    // Try one page, growing from a snug size; fall back to several full pages.
    auto tryOnePage = [&](int w, int h) {
        // Each attempt starts with an empty bin and its own list, so a failed one leaves no trace
        // in `result`.
        MaxRects bin(w, h);
        std::vector<PackPlace> places(n);
        for (int i : order) {
            R r;
            if (!bin.insert(cell[i].w, cell[i].h, r)) return false;
            places[i] = {0, r.x + padding, r.y + padding};
        }
        result.places = places;
        return true;
    };
    // Ten percent slack over the bare area: 100000 px gives a root of 331, so side is 512 and the
    // first try is 512x256 unless a cell needs more.
    int side = std::min(maxPage, pow2AtLeast(int(std::sqrt(double(area) * 1.1))));
    int w = std::min(maxPage, std::max(side, pow2AtLeast(widest)));
    int h = std::min(maxPage, std::max(side / 2, pow2AtLeast(tallest)));
    bool packed = n == 0;
    while (!packed) {
        if (tryOnePage(w, h)) {
            packed = true;
            break;
        }
        // The largest page has been tried by the time this gives up. Until then the shorter side
        // doubles, the width on a tie: 512x256, 512x512, 1024x512.
        if (w == maxPage && h == maxPage) break;
        if (h < w)
            h = std::min(maxPage, h * 2);
        else
            w = std::min(maxPage, w * 2);
    }
    if (!packed) {
        std::vector<int> left = order;
        int page = 0;
        while (!left.empty()) {
            MaxRects bin(maxPage, maxPage);
            std::vector<int> later;
            for (int i : left) {
                R r;
                if (bin.insert(cell[i].w, cell[i].h, r))
                    result.places[i] = {page, r.x + padding, r.y + padding};
                else
                    later.push_back(i);
            }
            // A pass that places nothing would repeat forever, so it ends in an error instead.
            if (later.size() == left.size()) throw std::runtime_error("atlas packing stalled");
            left = std::move(later);
            ++page;
        }
    }

    int pages = 0;
    for (const PackPlace& p : result.places) pages = std::max(pages, p.page + 1);
    result.pages.assign(std::max(pages, n ? 1 : 0), PackSize{1, 1});
    for (int i = 0; i < n; ++i) {
        PackSize& pg = result.pages[result.places[i].page];
        // x already includes the left padding; adding the right one keeps room on the trimmed page
        // for extruded edges.
        pg.w = std::max(pg.w, result.places[i].x + sizes[i].w + padding);
        pg.h = std::max(pg.h, result.places[i].y + sizes[i].h + padding);
    }
    return result;
}

}  // namespace kit
