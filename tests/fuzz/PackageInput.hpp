#pragma once
// One untrusted package through the converter, as the game would meet it:
// decode at both atlas scales and, when that succeeds, build a clip of every
// timeline and walk it through all its frames.
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Bundle.hpp"
#include "engine/anim/MovieClip.hpp"

namespace fuzzpkg {

struct Outcome {
    bool decoded = false;
    std::string error;  // one line when refused
};

inline Outcome convertOne(std::span<const std::uint8_t> bytes) {
    Outcome out;
    for (int scale : {1, 2}) {
        std::string error;
        auto bundle = engine::anim::Bundle::decode(bytes, scale, &error, "fuzz.zip");
        if (!bundle) {
            out.error = error;
            continue;
        }
        out.decoded = true;
        for (int i = 0; i < bundle->timelineCount(); ++i) {
            auto clip = bundle->createClip(i);
            if (!clip) continue;
            for (int f = 1; f <= clip->totalFrames(); ++f) clip->gotoAndStop(f);
            clip->gotoAndPlay(1);
            clip->advanceTime(10.0);
            clip->dispose();
        }
        bundle->dispose();
    }
    return out;
}

// Plain orange atlas pages, 16 px (scale 1) and 32 px (scale 2) a side.
inline constexpr std::uint8_t kPage16[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1f, 0xf3, 0xff, 0x61, 0x00, 0x00, 0x00, 0x19, 0x49, 0x44, 0x41, 0x54, 0x78,
    0xda, 0x63, 0xf8, 0xdf, 0xc0, 0xf0, 0x9f, 0x12, 0xcc, 0x30, 0x6a, 0xc0, 0xa8, 0x01,
    0xa3, 0x06, 0x0c, 0x17, 0x03, 0x00, 0x80, 0x00, 0x7e, 0x1f, 0xe1, 0xca, 0xab, 0xd5,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
inline constexpr std::uint8_t kPage32[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x20, 0x08, 0x06, 0x00, 0x00, 0x00, 0x73,
    0x7a, 0x7a, 0xf4, 0x00, 0x00, 0x00, 0x2c, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0xed, 0xce,
    0xa1, 0x01, 0x00, 0x00, 0x0c, 0x02, 0x20, 0x4f, 0xdf, 0xe7, 0xee, 0x0c, 0x0b, 0x81, 0x4e,
    0x7a, 0xe9, 0x52, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04,
    0x04, 0x04, 0x04, 0x04, 0xd6, 0x81, 0x07, 0x46, 0x0b, 0xf8, 0x88, 0x21, 0x8d, 0x01, 0x99,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// A stored (uncompressed) zip of the entries, built in memory.
inline std::vector<std::uint8_t> zipOf(
    const std::vector<std::pair<std::string, std::span<const std::uint8_t>>>& entries) {
    std::vector<std::uint8_t> out;
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_error_fini(&err);
    if (!src) return out;
    zip_t* z = zip_open_from_source(src, ZIP_TRUNCATE, nullptr);
    if (!z) {
        zip_source_free(src);
        return out;
    }
    zip_source_keep(src);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* s = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = s ? zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            zip_source_free(s);
            continue;
        }
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        zip_source_free(src);
        return out;
    }
    if (zip_source_open(src) == 0) {
        zip_source_seek(src, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(src);
        zip_source_seek(src, 0, SEEK_SET);
        if (size > 0) {
            out.resize(static_cast<std::size_t>(size));
            const zip_int64_t got = zip_source_read(src, out.data(), out.size());
            if (got != size) out.clear();
        }
        zip_source_close(src);
    }
    zip_source_free(src);
    return out;
}

// The description fuzzed on its own: wrapped with two pages at each scale,
// so the zip's checksums never stand between the fuzzer and the reader.
inline Outcome convertDescription(std::span<const std::uint8_t> description) {
    const std::vector<std::uint8_t> zip = zipOf({{"package.json", description},
                                                 {"atlas1_0.png", kPage16},
                                                 {"atlas1_1.png", kPage16},
                                                 {"atlas2_0.png", kPage32},
                                                 {"atlas2_1.png", kPage32}});
    return convertOne(zip);
}

}  // namespace fuzzpkg
