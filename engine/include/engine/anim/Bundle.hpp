#pragma once
// An animation bundle: the timelines and atlas textures of one package,
// converted from the package's zip bytes.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Async.hpp"
#include "engine/Texture.hpp"
#include "engine/anim/PackageSchema.hpp"

namespace engine::anim {

class MovieClip;

class Bundle : public std::enable_shared_from_this<Bundle> {
public:
    // Decodes a package synchronously (what the converter does on a worker);
    // null with `error` set to one line naming the reason.
    static std::shared_ptr<Bundle> decode(std::span<const std::uint8_t> zipBytes, int scale,
                                          std::string* error, const std::string& name = "");

    const std::string& name() const { return name_; }
    // Atlas scale the textures were made at (1 or 2).
    int scale() const;
    int timelineCount() const;
    // Linkage names in package order.
    std::vector<std::string> linkages() const;
    int indexOf(const std::string& linkage) const;  // -1 when absent
    const schema::Timeline* timeline(int index) const;
    const schema::Package& package() const;
    // Texture of a region at this bundle's scale, or null.
    TexturePtr region(const std::string& name) const;
    // The description of a region (its size in units), or null.
    const schema::Region* regionInfo(const std::string& name) const;

    // A new clip of a timeline; null when the bundle lacks it or is disposed.
    std::shared_ptr<MovieClip> createClip(int index);
    std::shared_ptr<MovieClip> createClip(const std::string& linkage);

    // Frees the textures; clips made from it draw nothing afterwards.
    void dispose();
    bool disposed() const { return disposed_; }

    struct Impl;
    explicit Bundle(std::unique_ptr<Impl> impl);
    ~Bundle();

private:
    std::unique_ptr<Impl> impl_;
    std::string name_;
    bool disposed_ = false;
};
using BundlePtr = std::shared_ptr<Bundle>;

// Converts package bytes into a bundle asynchronously: decoding, atlas pages
// included, runs on a worker (textures are plain pixels until a render target
// uploads them); the result is delivered on the main thread.
class ZipConverter {
public:
    using Done = std::function<void(BundlePtr)>;
    using Failed = std::function<void(const std::string& error)>;
    // scale 0: picked from the display engine's content scale factor.
    ZipConverter(WorkerPool& pool, int scale = 0);
    // The atlas scale for a content scale factor: 2 from 1.5 up, else 1.
    static int scaleFor(float contentScaleFactor);
    // Starts at once; dropping the returned token drops the result.
    CancelTokenPtr convert(std::vector<std::uint8_t> bytes, Done done, Failed failed,
                           std::string name = "");

private:
    WorkerPool& pool_;
    int scale_;
};

}  // namespace engine::anim
