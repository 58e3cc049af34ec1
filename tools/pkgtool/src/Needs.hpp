#pragma once
// What the game asks of its animation packages: per package path, the
// timelines it takes by linkage (or the first one, which a loader shows),
// their frame counts, and the named children it reads on their first frame.
#include <string>
#include <vector>

namespace pkgtool {

enum class ChildKind { Any, Clip, Text };

struct ChildNeed {
    std::string path;  // "lstMenu/btnStart": a child of a nested clip
    ChildKind kind = ChildKind::Any;
    int minFrames = 0;  // of a nested clip's own timeline
};

struct TimelineNeed {
    std::string linkage;  // empty: the package's first timeline
    int minFrames = 1;
    int exactFrames = 0;  // 0: any count from minFrames up
    std::vector<ChildNeed> children;
};

struct PackageNeed {
    std::string path;  // relative to the application directory
    std::vector<TimelineNeed> timelines;
};

const std::vector<PackageNeed>& gameNeeds();

}  // namespace pkgtool
