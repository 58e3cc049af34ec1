/*
 * Turns the bytes of a zipped animation package into a Bundle: the parsed description, the page
 * textures of one scale, and a sub-texture for each region, found by name. Decoding goes from
 * cheap checks to costly work: the description is parsed, page sizes are read from PNG headers,
 * the references are validated and the object counts bounded, and only then are whole pages
 * unpacked and decoded. A refusal at any step gives null and a one-line reason. The lookups and
 * clip creation afterwards rely on tables filled once during decoding, until disposal releases the
 * textures and stops new clips.
 */
#include "engine/anim/Bundle.hpp"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <unordered_map>

#include "anim/PngPage.hpp"
#include "anim/ZipArchive.hpp"
#include "engine/anim/MovieClip.hpp"

namespace engine::anim {

namespace {

// 33554432 bytes, the most the description entry may unpack to.
constexpr std::size_t kMaxDescriptionBytes = 32u << 20;
// Objects one clip may end up holding, nested clips included; a small package
// must not be able to ask for millions of objects by nesting wide clips.
constexpr std::uint64_t kMaxObjectsPerClip = 100000;

struct PngHeader {
    std::uint32_t w = 0, h = 0;
};

bool readPngHeader(const std::vector<std::uint8_t>& b, PngHeader& out) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // The size test must come first: the reads below go up to index 23, the last byte of the
    // height.
    if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin())) return false;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
    // PNG stores integers with the high byte first, so the bytes 00 00 02 80 give 640 on any host.
    auto be = [&](int i) {
        return (std::uint32_t(b[i]) << 24) | (std::uint32_t(b[i + 1]) << 16) |
               (std::uint32_t(b[i + 2]) << 8) | std::uint32_t(b[i + 3]);
    };
    out.w = be(16);
    out.h = be(20);
    return true;
}

const schema::Atlas* atlasAt(const schema::Package& p, int scale) {
    for (const schema::Atlas& a : p.atlases)
        if (a.scale == scale) return &a;
    return nullptr;
}

// Upper bound of the objects a clip of each timeline builds over its life.
class CloneCost {
public:
    explicit CloneCost(const schema::Package& p) : p_(p) {
        for (std::size_t i = 0; i < p.timelines.size(); ++i)
            index_[p.timelines[i].linkage] = static_cast<int>(i);
    }
    // The package was validated: no timeline contains itself.
    std::uint64_t of(const std::string& linkage) {
        // Each timeline is worked out once, so a clip shown in many frames or by many parents
        // costs only a lookup afterwards.
        auto memo = memo_.find(linkage);
        if (memo != memo_.end()) return memo->second;
        // Every clip reference must name an existing timeline, or at() throws; validation has
        // checked that before this class is used.
        const schema::Timeline& t = p_.timelines[static_cast<std::size_t>(index_.at(linkage))];
        // An id means the same object across frames, so it is counted once however many frames
        // show it.
        std::unordered_map<int, std::uint64_t> perId;
        for (const schema::Frame& f : t.frames)
            for (const schema::Instance& i : f) {
                std::uint64_t c = i.kind == schema::Instance::Kind::Clip ? of(i.ref) : 1;
                auto& slot = perId[i.id];
                // An id that changes what it shows counts at its dearest: an image in one frame
                // (1) and a clip costing 40 in another make 40.
                slot = std::max(slot, c);
            }
        // Starts at 1 for the clip itself. Two images and a nested clip costing 5 give 1 + 1 + 1 +
        // 5 = 8.
        std::uint64_t total = 1;
        // Stops at one above the limit, so wide nesting cannot overflow the sum and the caller's
        // "greater than" test still sees the excess.
        for (auto& [id, c] : perId) total = std::min(total + c, kMaxObjectsPerClip + 1);
        memo_[linkage] = total;
        return total;
    }

private:
    const schema::Package& p_;
    std::unordered_map<std::string, int> index_;
    std::unordered_map<std::string, std::uint64_t> memo_;
};

}  // namespace

// The pointers in regionInfo lead into package.regions, so the package must not be changed or
// moved once they are set. Handing over the unique_ptr is fine, as the Impl itself stays where it
// is.
struct Bundle::Impl {
    schema::Package package;
    int scale = 1;
    std::vector<TexturePtr> pages;
    std::unordered_map<std::string, TexturePtr> regions;
    std::unordered_map<std::string, const schema::Region*> regionInfo;
    std::unordered_map<std::string, int> byLinkage;
};

Bundle::Bundle(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Bundle::~Bundle() = default;

std::shared_ptr<Bundle> Bundle::decode(std::span<const std::uint8_t> zipBytes, int scale,
                                       std::string* error, const std::string& name) {
    std::string reason;
    // Writes the reason only when the caller passed a place for it; a successful decode leaves
    // that string untouched.
    auto refuse = [&](const std::string& why) -> std::shared_ptr<Bundle> {
        if (error)
            *error =
                "package " + (name.empty() ? std::string("(unnamed)") : name) + " refused: " + why;
        return nullptr;
    };
    if (scale != 1 && scale != 2) return refuse("unsupported scale " + std::to_string(scale));
    try {
        auto zip = ZipArchive::open(zipBytes, &reason);
        if (!zip) return refuse(reason);

        const std::string descName(schema::kDescriptionEntry);
        auto desc = zip->read(descName, kMaxDescriptionBytes, &reason);
        if (!desc) return refuse(reason);
        // With exceptions turned off, bad JSON comes back as a discarded value, tested below.
        nlohmann::json j = nlohmann::json::parse(desc->begin(), desc->end(), nullptr, false);
        // The text is released before the structs are built, and the JSON tree after them, so that
        // the copies do not pile up in memory.
        desc.reset();
        if (j.is_discarded()) return refuse("description does not parse");
        auto impl = std::make_unique<Impl>();
        try {
            j.get_to(impl->package);
        } catch (const nlohmann::json::exception& e) {
            return refuse(std::string("description malformed: ") + e.what());
        }
        j = nullptr;
        const schema::Package& pkg = impl->package;

        // Page sizes from the PNG headers, before anything is decoded.
        std::map<std::pair<int, int>, PngHeader> sizes;
        // validate() checks the atlas and page counts too, but it runs after this loop; testing
        // them here bounds how many entries are read first.
        if (pkg.atlases.size() > schema::kScales.size()) return refuse("too many atlases");
        for (const schema::Atlas& a : pkg.atlases) {
            if (static_cast<int>(a.pages.size()) > schema::kMaxPagesPerScale)
                return refuse("too many pages at scale " + std::to_string(a.scale));
            for (std::size_t i = 0; i < a.pages.size(); ++i) {
                auto head = zip->readPrefix(a.pages[i], 24, &reason);
                if (!head) return refuse("atlas page " + reason);
                PngHeader h;
                if (!readPngHeader(*head, h))
                    return refuse("atlas page " + a.pages[i] + " is not a PNG");
                // Besides refusing empty and huge pages, this keeps the later casts of both sides
                // to int in range.
                if (h.w == 0 || h.h == 0 || h.w > std::uint32_t(schema::kMaxPageSize) ||
                    h.h > std::uint32_t(schema::kMaxPageSize))
                    return refuse("atlas page " + a.pages[i] + " claims " + std::to_string(h.w) +
                                  "x" + std::to_string(h.h) + " px, more than " +
                                  std::to_string(schema::kMaxPageSize));
                sizes[{a.scale, static_cast<int>(i)}] = h;
            }
        }
        const std::string problem = schema::validate(pkg, [&](int s, int page) {
            auto it = sizes.find({s, page});
            if (it == sizes.end()) return std::pair<int, int>{0, 0};
            return std::pair<int, int>{static_cast<int>(it->second.w),
                                       static_cast<int>(it->second.h)};
        });
        if (!problem.empty()) return refuse(problem);

        // Must follow validate(): the recursion in CloneCost would not end on a timeline that
        // contains itself.
        CloneCost cost(pkg);
        for (const schema::Timeline& t : pkg.timelines)
            if (cost.of(t.linkage) > kMaxObjectsPerClip)
                return refuse("timeline " + t.linkage + " nests too many objects");

        // Decode the pages of the scale asked for.
        const schema::Atlas* atlas = atlasAt(pkg, scale);
        for (std::size_t i = 0; atlas && i < atlas->pages.size(); ++i) {
            const PngHeader h = sizes.at({scale, static_cast<int>(i)});
            // The unpacking limit grows with the claimed size: a 1024x512 page may take 4194304 +
            // 1048576 = 5242880 bytes. The header check above keeps it at 135266304 or less.
            const std::size_t cap = std::size_t(h.w) * h.h * 8 + (1u << 20);
            auto png = zip->read(atlas->pages[i], cap, &reason);
            if (!png) return refuse("atlas page " + reason);
            // The header's size goes along because the region bounds were validated against it.
            SurfacePtr surface = decodePngPage(*png, h.w, h.h, &reason);
            png.reset();
            if (!surface) return refuse("atlas page " + atlas->pages[i] + " " + reason);
            TexturePtr tex = Texture::fromSurface(std::move(surface), static_cast<float>(scale));
            if (!tex) return refuse("atlas page " + atlas->pages[i] + " cannot be converted");
            // Pages are added in atlas order with none skipped, so a placement's page number is
            // also the index here.
            impl->pages.push_back(std::move(tex));
        }
        for (const schema::Region& r : pkg.regions) {
            impl->regionInfo[r.name] = &r;
            for (const schema::RegionPlacement& at : r.at) {
                // Validation guarantees one placement per region at each scale, so exactly one
                // passes and its page exists.
                if (at.scale != scale) continue;
                impl->regions[r.name] = Texture::subTexture(
                    impl->pages[static_cast<std::size_t>(at.page)], at.x, at.y, at.w, at.h);
            }
        }
        for (std::size_t i = 0; i < pkg.timelines.size(); ++i)
            impl->byLinkage[pkg.timelines[i].linkage] = static_cast<int>(i);
        impl->scale = scale;
        auto bundle = std::make_shared<Bundle>(std::move(impl));
        bundle->name_ = name;
        return bundle;
    } catch (const std::bad_alloc&) {
        return refuse("out of memory");
    } catch (const std::exception& e) {
        return refuse(std::string("unreadable: ") + e.what());
    }
}

int Bundle::scale() const {
    return impl_->scale;
}

int Bundle::timelineCount() const {
    return static_cast<int>(impl_->package.timelines.size());
}

std::vector<std::string> Bundle::linkages() const {
    std::vector<std::string> out;
    out.reserve(impl_->package.timelines.size());
    for (const schema::Timeline& t : impl_->package.timelines) out.push_back(t.linkage);
    return out;
}

int Bundle::indexOf(const std::string& linkage) const {
    auto it = impl_->byLinkage.find(linkage);
    // -1 for an unknown name; timeline() rejects it, so createClip by name then gives null.
    return it == impl_->byLinkage.end() ? -1 : it->second;
}

const schema::Timeline* Bundle::timeline(int index) const {
    if (index < 0 || index >= timelineCount()) return nullptr;
    return &impl_->package.timelines[static_cast<std::size_t>(index)];
}

const schema::Region* Bundle::regionInfo(const std::string& name) const {
    auto it = impl_->regionInfo.find(name);
    return it == impl_->regionInfo.end() ? nullptr : it->second;
}

const schema::Package& Bundle::package() const {
    return impl_->package;
}

TexturePtr Bundle::region(const std::string& name) const {
    auto it = impl_->regions.find(name);
    return it == impl_->regions.end() ? nullptr : it->second;
}

std::shared_ptr<MovieClip> Bundle::createClip(int index) {
    if (disposed_ || !timeline(index)) return nullptr;
    // The clip is given a shared pointer to this bundle, so the bundle must itself be held by a
    // shared_ptr, as decode() returns it.
    return std::make_shared<MovieClip>(shared_from_this(), index);
}

std::shared_ptr<MovieClip> Bundle::createClip(const std::string& linkage) {
    return createClip(indexOf(linkage));
}

void Bundle::dispose() {
    // A second call does nothing. The tables keep their entries, so region() still finds a texture
    // after this, but a disposed one, and the description stays readable.
    if (disposed_) return;
    disposed_ = true;
    // Sub-textures share their page's pixels: each must let go of them.
    for (auto& [n, t] : impl_->regions)
        if (t) t->dispose();
    for (auto& p : impl_->pages)
        if (p) p->dispose();
}

}  // namespace engine::anim
