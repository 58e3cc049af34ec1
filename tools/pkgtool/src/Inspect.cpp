/*
 * Reads a package file into a bundle and answers questions about its decoded schema. Timelines are
 * found by linkage and children by name on frame 1; a nested clip leads to its own timeline
 * through its ref, which is looked up as a linkage in the same package. Listing and checking share
 * these lookups. The pointers they return point into the package, so they are good only while it
 * lives unchanged.
 */
#include "Inspect.hpp"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace pkgtool {

namespace schema = engine::anim::schema;

namespace {

const schema::Timeline* timelineOf(const schema::Package& p, const std::string& linkage) {
    for (const schema::Timeline& t : p.timelines)
        if (t.linkage == linkage) return &t;
    return nullptr;
}

// If several children carry the name, the first in frame order is the one found.
const schema::Instance* childOnFirstFrame(const schema::Timeline& t, const std::string& name) {
    if (t.frames.empty()) return nullptr;
    for (const schema::Instance& i : t.frames.front())
        if (i.name == name) return &i;
    return nullptr;
}

// Follows the path one name at a time and returns the first reason it fails, or an empty string
// when the need is met. For "mLstHero/btnClose" it finds mLstHero on frame 1 of top, steps into
// the timeline that child refers to, and looks for btnClose on frame 1 there.
std::string checkChild(const schema::Package& p, const schema::Timeline& top,
                       const ChildNeed& need) {
    const schema::Timeline* t = &top;
    const schema::Instance* inst = nullptr;
    std::stringstream parts(need.path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // A child was found in the previous round and the path goes on, so that child must be a
        // clip whose timeline can be entered. In the first round inst is null and the search stays
        // in top.
        if (inst) {
            if (inst->kind != schema::Instance::Kind::Clip)
                return "child " + inst->name + " is not a clip, so it has no " + part;
            t = timelineOf(p, inst->ref);
            if (!t) return "child " + inst->name + " shows a missing timeline";
        }
        inst = childOnFirstFrame(*t, part);
        if (!inst) return "no child " + need.path + " on frame 1";
    }
    // An empty path yields no parts, so the loop never ran and there is no child to test below.
    if (!inst) return "empty child path";
    if (need.kind == ChildKind::Clip && inst->kind != schema::Instance::Kind::Clip)
        return "child " + need.path + " is a " + std::string(schema::kindName(inst->kind)) +
               ", not a clip";
    if (need.kind == ChildKind::Text && inst->kind != schema::Instance::Kind::Text)
        return "child " + need.path + " is a " + std::string(schema::kindName(inst->kind)) +
               ", not a text field";
    // Counts the frames of the child's own timeline, not of the one it stands on. A ref that
    // matches no timeline counts as 0 frames and so falls short.
    if (need.minFrames > 0) {
        const schema::Timeline* own = timelineOf(p, inst->ref);
        const int n = own ? static_cast<int>(own->frames.size()) : 0;
        if (n < need.minFrames)
            return "child " + need.path + " has " + std::to_string(n) + " frames, needs " +
                   std::to_string(need.minFrames);
    }
    return {};
}

}  // namespace

// The error pointer must not be null, since a file that cannot be opened writes through it
// directly. The name is used for messages and passed to the decoder; only file is opened.
engine::anim::BundlePtr loadPackage(const std::string& file, const std::string& name,
                                    std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "package " + name + " is missing";
        return nullptr;
    }
    // The streambuf iterators take each byte as it is, whitespace included, which a formatted read
    // would skip.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    return engine::anim::Bundle::decode(bytes, 1, error, name);
}

void listPackage(const schema::Package& p, std::ostream& out) {
    for (const schema::Timeline& t : p.timelines) {
        out << t.linkage << "  frames " << t.frames.size() << "  fps " << t.fps << "  "
            << (t.loop ? "loop" : "once") << "\n";
        std::set<std::string> onFirst;
        if (!t.frames.empty())
            for (const schema::Instance& i : t.frames.front()) {
                if (i.name.empty()) continue;
                onFirst.insert(i.name);
                out << "    " << i.name << " (" << schema::kindName(i.kind);
                if (i.kind == schema::Instance::Kind::Clip) {
                    const schema::Timeline* own = timelineOf(p, i.ref);
                    out << " " << i.ref << ", " << (own ? own->frames.size() : 0) << " frames";
                }
                out << ")\n";
            }
        // A child usually recurs on many frames. The set prints its name once, in name order, and
        // names already listed from frame 1 stay out.
        std::set<std::string> later;
        for (const schema::Frame& f : t.frames)
            for (const schema::Instance& i : f)
                if (!i.name.empty() && !onFirst.count(i.name)) later.insert(i.name);
        for (const std::string& n : later) out << "    " << n << " (from a later frame)\n";
    }
}

std::vector<std::string> checkPackage(const schema::Package& p, const PackageNeed& need) {
    std::vector<std::string> problems;
    for (const TimelineNeed& tn : need.timelines) {
        const schema::Timeline* t = tn.linkage.empty()
                                        ? (p.timelines.empty() ? nullptr : &p.timelines.front())
                                        : timelineOf(p, tn.linkage);
        const std::string label =
            tn.linkage.empty() ? "the first timeline" : "timeline " + tn.linkage;
        if (!t) {
            problems.push_back("no " + label);
            continue;
        }
        const int n = static_cast<int>(t->frames.size());
        // An exact count takes precedence over the minimum. With both at 100, a timeline of 101
        // frames is reported, while 0 in exactFrames leaves only the minimum to test.
        if (tn.exactFrames && n != tn.exactFrames)
            problems.push_back(label + " has " + std::to_string(n) + " frames, needs " +
                               std::to_string(tn.exactFrames));
        else if (n < tn.minFrames)
            problems.push_back(label + " has " + std::to_string(n) + " frames, needs at least " +
                               std::to_string(tn.minFrames));
        // The children are checked even after a wrong frame count, so one timeline can add several
        // lines. Only a missing timeline skips them.
        for (const ChildNeed& c : tn.children) {
            std::string why = checkChild(p, *t, c);
            if (!why.empty()) problems.push_back(label + ": " + why);
        }
    }
    return problems;
}

}  // namespace pkgtool
