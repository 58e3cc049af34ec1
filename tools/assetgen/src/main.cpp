// assetgen <outdir>: writes every package, embedded image and font of the
// game under <outdir>, then <outdir>/.assetgen-stamp.
// assetgen --preview <package.zip> <linkage|-> <frame> <out.png> [scale]:
// renders one frame of a timeline, nested clips included, for a look at it.
// assetgen --scene <scene.txt> <out.png> [scale]: composes several (see
// preview/Preview.hpp).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "generators.hpp"
#include "preview/Preview.hpp"
#include "ui/Ui.hpp"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: assetgen <outdir> | assetgen --preview <zip> <linkage|-> <frame> "
                 "<out.png> [scale]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--preview") {
        if (argc < 6) return usage();
        try {
            int scale = argc >= 7 ? std::stoi(argv[6]) : 1;
            preview::renderFrame(argv[2], argv[3], std::stoi(argv[4]), argv[5], scale);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "assetgen: preview failed: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (argc >= 2 && std::string(argv[1]) == "--scene") {
        if (argc < 4) return usage();
        try {
            preview::renderScene(argv[2], argv[3], argc >= 5 ? std::stoi(argv[4]) : 1);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "assetgen: scene failed: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (argc != 2) return usage();
    const std::string out = argv[1];
    namespace fs = std::filesystem;
    fs::create_directories(out);
    fs::remove(fs::path(out) / ".assetgen-stamp");

    std::vector<ui::Job> jobs;
    // The character and map sets are the biggest; start them first.
    jobs.push_back({"characters", [out] { generateCharacters(out); }});
    jobs.push_back({"maps", [out] { generateMaps(out); }});
    for (ui::Job& j : ui::jobs(out)) jobs.push_back(std::move(j));

    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex logMutex;
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i].run();
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(logMutex);
                std::fprintf(stderr, "assetgen: %s: %s\n", jobs[i].name.c_str(), e.what());
                failed = true;
            }
        }
    };
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < n; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    if (failed) return 1;

    std::ofstream(fs::path(out) / ".assetgen-stamp") << "done\n";
    return 0;
}
