// pkgtool list <package.zip>        timelines, frame counts and named children
// pkgtool check [--jobs N] <appDir> every package the game needs, as it needs it,
//                                   N at a time (the default: every processor, up to 16)
// pkgtool contact <appDir> <outDir> contact sheets of every timeline of every package
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "Check.hpp"
#include "Contact.hpp"
#include "Inspect.hpp"
#include "Needs.hpp"

namespace fs = std::filesystem;

namespace {

// Exit code 2 stands for a wrong command line, apart from 1, which the commands return when a
// package fails.
int usage() {
    std::fprintf(stderr,
                 "usage: pkgtool list <package.zip> | check [--jobs N] <appDir> | contact <appDir> "
                 "<outDir>\n");
    return 2;
}

int list(const std::string& file) {
    std::string error;
    auto bundle = pkgtool::loadPackage(file, file, &error);
    if (!bundle) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    pkgtool::listPackage(bundle->package(), std::cout);
    return 0;
}

// hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into 1, and
// a 32-thread machine gets 16.
int defaultWorkers() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
}

int check(const fs::path& appDir, int workers) {
    const pkgtool::CheckReport report = pkgtool::checkAppDir(appDir, pkgtool::gameNeeds(), workers);
    for (const std::string& line : report.lines) std::printf("%s\n", line.c_str());
    std::printf("%d packages checked, %d fall short\n", report.checked, report.failed);
    return report.failed ? 1 : 0;
}

// A package that cannot be read, or yields no page, is counted and the run goes on with the next;
// the exit code tells of it at the end.
int contact(const fs::path& appDir, const fs::path& outDir) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    int pages = 0, refused = 0;
    for (const std::string& rel : pkgtool::shippedPackages(appDir)) {
        std::string error;
        auto bundle = pkgtool::loadPackage((appDir / rel).string(), rel, &error);
        if (!bundle) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++refused;
            continue;
        }
        // shippedPackages returns only paths that end in ".zip", so four characters can be cut.
        // The slashes become underscores to keep all pages directly in outDir: "ui/Heroes.zip"
        // gives "ui_Heroes_1.png".
        std::string stem = rel.substr(0, rel.size() - 4);
        std::replace(stem.begin(), stem.end(), '/', '_');
        const int n = pkgtool::writeContactSheets(bundle, rel, (outDir / stem).string());
        if (n == 0) ++refused;
        pages += n;
        bundle->dispose();
    }
    std::printf("%d pages written to %s\n", pages, outDir.string().c_str());
    return refused ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The commands below match on the exact argument count, so anything else, such as "check
    // --jobs 4" without a directory, falls through to the usage text.
    if (argc < 3) return usage();
    const std::string cmd = argv[1];
    if (cmd == "list" && argc == 3) return list(argv[2]);
    if (cmd == "check" && argc == 3) return check(argv[2], defaultWorkers());
    if (cmd == "check" && argc == 5 && std::string(argv[2]) == "--jobs") {
        const std::string_view n = argv[3];
        int workers = 0;
        const auto [end, err] = std::from_chars(n.data(), n.data() + n.size(), workers);
        // from_chars stops at the first character that does not fit, so "4x" parses as 4 without
        // an error; comparing end with the end of the text refuses it. Empty text and a number too
        // large for int come back as errors, and 0 or a negative number fails the last test.
        if (err != std::errc() || end != n.data() + n.size() || workers < 1) {
            std::fprintf(stderr, "pkgtool: --jobs needs a whole number from 1, not '%s'\n",
                         argv[3]);
            return 2;
        }
        return check(argv[4], workers);
    }
    if (cmd == "contact" && argc == 4) return contact(argv[2], argv[3]);
    return usage();
}
