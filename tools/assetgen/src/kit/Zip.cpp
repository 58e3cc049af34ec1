/*
 * Writes zip archives whose stamps and modes don't depend on the machine or the clock, and reads
 * entry names and contents back. Writing and reading both get their handle from one open helper,
 * which throws on failure and hands over an owner that discards the archive when dropped. The
 * writer therefore has to give up that owner and close the archive itself to save anything. It
 * builds a temporary sibling file and renames it over the target as its last step.
 */
#include "Zip.hpp"

#include <zip.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace kit {

namespace {

// Discarding drops pending changes, so an exception halfway through a write saves nothing.
struct ArchiveDiscard {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;

struct FileClose {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// 2000-01-01 00:00:00 in MS-DOS form: every build stamps the same time.
constexpr std::uint16_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;
constexpr std::uint16_t kDosTime = 0;

Archive open(const std::string& path, int flags) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), flags, &err);
    if (!z) {
        // There is no archive to ask for its error here, so the text is built from the bare code.
        zip_error_t e;
        zip_error_init_with_code(&e, err);
        std::string msg = std::string("cannot open ") + path + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
        throw std::runtime_error(msg);
    }
    return Archive(z);
}

}  // namespace

void writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    namespace fs = std::filesystem;
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::string tmp = path + ".tmp";
    // A leftover from an interrupted run goes first.
    fs::remove(tmp);
    Archive z = open(tmp, ZIP_CREATE | ZIP_TRUNCATE);
    for (const ZipEntry& e : entries) {
        // The final 0 keeps ownership of the bytes with the caller: libzip neither copies nor
        // frees them.
        zip_source_t* src = zip_source_buffer(z.get(), e.bytes.data(), e.bytes.size(), 0);
        if (!src) throw std::runtime_error("zip source failed for " + e.name);
        zip_int64_t idx = zip_file_add(z.get(), e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            // zip_file_add takes over the source only when it succeeds.
            zip_source_free(src);
            throw std::runtime_error("cannot add " + e.name + ": " + zip_strerror(z.get()));
        }
        zip_set_file_compression(z.get(), zip_uint64_t(idx),
                                 e.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9);
        zip_file_set_dostime(z.get(), zip_uint64_t(idx), kDosTime, kDosDate, 0);
        // The upper 16 bits hold the Unix mode: a regular file, rw-r--r--.
        zip_file_set_external_attributes(z.get(), zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX,
                                         0100644u << 16);
    }
    // The buffers must live until the archive is written, which happens here.
    zip_t* raw = z.release();
    if (zip_close(raw) != 0) {
        // A failed close leaves the archive allocated, so its message is copied out before the
        // discard frees it.
        std::string msg = std::string("cannot write ") + path + ": " + zip_strerror(raw);
        zip_discard(raw);
        throw std::runtime_error(msg);
    }
    fs::rename(tmp, p);
}

std::vector<std::string> zipEntryNames(const std::string& path) {
    Archive z = open(path, ZIP_RDONLY);
    std::vector<std::string> names;
    zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        names.emplace_back(zip_get_name(z.get(), zip_uint64_t(i), 0));
    return names;
}

std::vector<std::uint8_t> readZipEntry(const std::string& path, const std::string& name) {
    Archive z = open(path, ZIP_RDONLY);
    zip_stat_t st;
    if (zip_stat(z.get(), name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw std::runtime_error("no entry " + name + " in " + path);
    // Declared after the archive, so it is closed before the archive is discarded.
    std::unique_ptr<zip_file_t, FileClose> f(zip_fopen(z.get(), name.c_str(), 0));
    if (!f) throw std::runtime_error("cannot open " + name + " in " + path);
    std::vector<std::uint8_t> out(st.size);
    zip_int64_t got = zip_fread(f.get(), out.data(), out.size());
    if (got < 0 || zip_uint64_t(got) != st.size)
        throw std::runtime_error("short read of " + name + " in " + path);
    return out;
}

}  // namespace kit
