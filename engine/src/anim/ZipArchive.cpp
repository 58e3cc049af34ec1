/*
 * Opens a zip archive held in memory through libzip and copies entries out of it. open() turns
 * libzip's error codes into short messages and returns an object that owns the handle until its
 * destructor. read() and readPrefix() share readImpl(), which finds the entry, checks its stated
 * size, and only then allocates and reads. Failures are reported through the error string, which
 * callers must supply.
 */
#include "anim/ZipArchive.hpp"

#include <zip.h>

namespace engine::anim {

namespace {

// The text belongs to the zip_error_t, so it is copied into a string before the error is released.
std::string describe(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string s = zip_error_strerror(&e);
    zip_error_fini(&e);
    return s;
}

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::open(std::span<const std::uint8_t> bytes,
                                             std::string* error) {
    if (bytes.empty()) {
        *error = "empty file";
        return nullptr;
    }
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The zero means libzip neither copies nor frees the buffer, so the bytes must stay alive and
    // unchanged as long as the archive is open.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
    if (!src) {
        *error = std::string("zip: ") + zip_error_strerror(&zerr);
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_t* z = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!z) {
        const int code = zip_error_code_zip(&zerr);
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it.
        zip_source_free(src);
        zip_error_fini(&zerr);
        if (code == ZIP_ER_NOZIP)
            *error = "not a zip archive";
        else if (code == ZIP_ER_INCONS || code == ZIP_ER_EOF || code == ZIP_ER_READ)
            *error = "truncated or inconsistent zip archive";
        else
            *error = "zip: " + describe(code);
        return nullptr;
    }
    zip_error_fini(&zerr);
    return std::unique_ptr<ZipArchive>(new ZipArchive(z));
}

ZipArchive::~ZipArchive() {
    // Discarding closes the archive without trying to write anything back, and frees the source
    // with it.
    zip_discard(zip_);
}

bool ZipArchive::has(const std::string& entry) const {
    return zip_name_locate(zip_, entry.c_str(), 0) >= 0;
}

std::optional<std::vector<std::uint8_t>> ZipArchive::read(const std::string& entry,
                                                          std::size_t maxBytes,
                                                          std::string* error) const {
    return readImpl(entry, maxBytes, true, error);
}

std::optional<std::vector<std::uint8_t>> ZipArchive::readPrefix(const std::string& entry,
                                                                std::size_t n,
                                                                std::string* error) const {
    return readImpl(entry, n, false, error);
}

std::optional<std::vector<std::uint8_t>> ZipArchive::readImpl(const std::string& entry,
                                                              std::size_t cap, bool whole,
                                                              std::string* error) const {
    const zip_int64_t index = zip_name_locate(zip_, entry.c_str(), 0);
    if (index < 0) {
        *error = entry + " missing";
        return std::nullopt;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE)) {
        *error = entry + " has no readable size";
        return std::nullopt;
    }
    // A whole entry over the cap is refused before the buffer is allocated; a prefix is merely
    // shortened to fit.
    if (whole && st.size > cap) {
        *error = entry + " claims " + std::to_string(st.size) + " bytes, more than allowed";
        return std::nullopt;
    }
    // For a prefix the smaller number wins: a cap of 8 on a 5-byte entry asks for 5 bytes, and on
    // a 100-byte entry for 8.
    const std::size_t want = whole ? static_cast<std::size_t>(st.size)
                                   : static_cast<std::size_t>(std::min<zip_uint64_t>(st.size, cap));
    zip_file_t* f = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
    if (!f) {
        *error = entry + " cannot be opened: " + zip_strerror(zip_);
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(want);
    std::size_t got = 0;
    bool failed = false;
    // One call may return fewer bytes than asked, so reading goes on until the buffer is full, the
    // data ends or an error comes.
    while (got < want) {
        const zip_int64_t n = zip_fread(f, out.data() + got, want - got);
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Reading past the end makes libzip check the CRC of a whole entry.
    std::string why;
    if (failed) why = zip_file_strerror(f);
    // A prefix skips this step, since more data may rightly follow it.
    if (!failed && whole) {
        std::uint8_t probe;
        const zip_int64_t n = zip_fread(f, &probe, 1);
        if (n != 0) {
            failed = true;
            why = n > 0 ? "longer than stated" : zip_file_strerror(f);
        }
    }
    zip_fclose(f);
    if (failed) {
        *error = entry + " is corrupt: " + why;
        return std::nullopt;
    }
    if (got != want) {
        *error = entry + " is truncated";
        return std::nullopt;
    }
    return out;
}

}  // namespace engine::anim
