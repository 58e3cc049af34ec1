/*
 * Builds one list of packages, the needed ones first and then the other shipped ones, and decodes
 * them on a worker pool. Each job writes only to its own item, so no lock is taken around the
 * results. The report is put together once the pool is idle, by walking the list in order, so its
 * lines do not depend on which job finished first.
 */
#include "Check.hpp"

#include <algorithm>
#include <set>

#include "Inspect.hpp"
#include "engine/Async.hpp"

namespace fs = std::filesystem;

namespace pkgtool {

std::vector<std::string> shippedPackages(const fs::path& appDir) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error_code forms a missing directory does not throw here: the loop ends at once
    // with an empty list, and checkAppDir still goes through the needs.
    for (auto it = fs::recursive_directory_iterator(appDir, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".zip")
            out.push_back(fs::relative(it->path(), appDir).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

CheckReport checkAppDir(const fs::path& appDir, const std::vector<PackageNeed>& needs,
                        int workers) {
    struct Item {
        std::string path;
        const PackageNeed* need = nullptr;  // null: only has to be readable
        std::vector<std::string> problems;
    };
    std::vector<Item> items;
    std::set<std::string> known;
    for (const PackageNeed& need : needs) {
        known.insert(need.path);
        items.push_back({need.path, &need, {}});
    }
    for (const std::string& rel : shippedPackages(appDir))
        if (!known.count(rel)) items.push_back({rel, nullptr, {}});

    // Decoding the pages is nearly all of the time, and packages share nothing.
    {
        engine::MainQueue unused;
        engine::WorkerPool pool(unused, std::max(1, workers));
        // The jobs hold references into items, so the vector must not grow until waitIdle()
        // returns; growth could move the elements away under them.
        for (Item& item : items)
            pool.run([&item, &appDir] {
                std::string error;
                auto bundle = loadPackage((appDir / item.path).string(), item.path, &error);
                if (!bundle)
                    item.problems.push_back(error);
                else if (item.need)
                    item.problems = checkPackage(bundle->package(), *item.need);
            });
        pool.waitIdle();
    }

    CheckReport report;
    for (const Item& item : items) {
        ++report.checked;
        if (!item.problems.empty()) ++report.failed;
        for (const std::string& p : item.problems)
            report.lines.push_back("FAIL " + item.path + ": " + p);
    }
    return report;
}

}  // namespace pkgtool
