// The level map's eleven pages, under <out>/map/.
#include <filesystem>
#include <string>

#include "MapPage.hpp"
#include "chars/PackageOut.hpp"
#include "generators.hpp"

void generateMaps(const std::string& outDir) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(outDir) / "map";
    fs::create_directories(dir);
    // The directory exists before the jobs start. Indices count from 0 and pages from 1, so index
    // 0 writes map1.zip, and each job has its own file.
    rig::parallelFor(maps::kPages, [&](int i) {
        int page = i + 1;
        rig::writePackage(maps::buildPage(page),
                          (dir / ("map" + std::to_string(page) + ".zip")).string());
    });
}
