// Every idle and attack package of the pets and heroes, under <out>/pet/.
#include <filesystem>
#include <string>
#include <vector>

#include "Creature.hpp"
#include "Hero.hpp"
#include "PackageOut.hpp"
#include "generators.hpp"

void generateCharacters(const std::string& outDir) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(outDir) / "pet";
    // The directory must exist before the jobs run, since they write straight into it.
    fs::create_directories(dir);
    struct Job {
        std::string file;
        std::function<rig::Package()> build;
    };
    std::vector<Job> jobs;
    // Heroes first: their attacks are the longest packages.
    for (int id : hero::heroIds()) {
        std::string h = std::to_string(id);
        // The id is captured by value because the job runs after this loop variable is gone.
        jobs.push_back({h + "_atk2.zip", [id] { return hero::buildAttack(id, 2); }});
        jobs.push_back({h + "_atk.zip", [id] { return hero::buildAttack(id, 1); }});
        jobs.push_back({h + ".zip", [id] { return hero::buildIdle(id); }});
    }
    // Pets are named <id>.zip just as hero idles are, so hero ids must stay outside 2..101.
    for (int id = 2; id <= 101; ++id)
        jobs.push_back({std::to_string(id) + ".zip",
                        [id] { return creature::buildIdle(creature::traitsFor(id)); }});
    // The lambda borrows jobs and dir, so the calls must finish before this function returns. Each
    // index reads its own job and writes its own file.
    rig::parallelFor(static_cast<int>(jobs.size()), [&](int i) {
        const Job& j = jobs[static_cast<size_t>(i)];
        rig::writePackage(j.build(), (dir / j.file).string());
    });
}
