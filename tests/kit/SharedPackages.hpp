#pragma once
// The three shared packages the battle draws from, loaded once and kept
// between the tests (and benchmark runs) of one process.
namespace engine {
class Harness;
}

namespace testkit {

// Starts loading whichever of the two interface packages and the piece package
// is not loaded yet and steps the harness until all three are; false when they
// did not arrive within the frames a healthy load needs.
bool loadSharedPackages(engine::Harness& h);

}  // namespace testkit
