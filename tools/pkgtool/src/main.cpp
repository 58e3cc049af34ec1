// pkgtool list <package.zip>        timelines, frame counts and named children
// pkgtool check <appDir>            every package the game needs, as it needs it
// pkgtool contact <appDir> <outDir> contact sheets of every timeline of every package
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "Contact.hpp"
#include "Inspect.hpp"
#include "Needs.hpp"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::fprintf(
        stderr, "usage: pkgtool list <package.zip> | check <appDir> | contact <appDir> <outDir>\n");
    return 2;
}

// Every .zip under the directory, as paths relative to it, sorted.
std::vector<std::string> shippedPackages(const fs::path& appDir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(appDir, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".zip")
            out.push_back(fs::relative(it->path(), appDir).generic_string());
    std::sort(out.begin(), out.end());
    return out;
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

int check(const fs::path& appDir) {
    int failed = 0, checked = 0;
    std::set<std::string> known;
    for (const pkgtool::PackageNeed& need : pkgtool::gameNeeds()) {
        known.insert(need.path);
        ++checked;
        std::string error;
        auto bundle = pkgtool::loadPackage((appDir / need.path).string(), need.path, &error);
        if (!bundle) {
            std::printf("FAIL %s: %s\n", need.path.c_str(), error.c_str());
            ++failed;
            continue;
        }
        const auto problems = pkgtool::checkPackage(bundle->package(), need);
        for (const std::string& p : problems)
            std::printf("FAIL %s: %s\n", need.path.c_str(), p.c_str());
        if (!problems.empty()) ++failed;
    }
    // Packages the game does not name must still be readable.
    for (const std::string& rel : shippedPackages(appDir)) {
        if (known.count(rel)) continue;
        ++checked;
        std::string error;
        if (!pkgtool::loadPackage((appDir / rel).string(), rel, &error)) {
            std::printf("FAIL %s: %s\n", rel.c_str(), error.c_str());
            ++failed;
        }
    }
    std::printf("%d packages checked, %d fall short\n", checked, failed);
    return failed ? 1 : 0;
}

int contact(const fs::path& appDir, const fs::path& outDir) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    int pages = 0, refused = 0;
    for (const std::string& rel : shippedPackages(appDir)) {
        std::string error;
        auto bundle = pkgtool::loadPackage((appDir / rel).string(), rel, &error);
        if (!bundle) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++refused;
            continue;
        }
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
    if (argc < 3) return usage();
    const std::string cmd = argv[1];
    if (cmd == "list" && argc == 3) return list(argv[2]);
    if (cmd == "check" && argc == 3) return check(argv[2]);
    if (cmd == "contact" && argc == 4) return contact(argv[2], argv[3]);
    return usage();
}
