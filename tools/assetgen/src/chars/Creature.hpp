#pragma once

#include <array>

#include "Rig.hpp"
#include "kit/Kit.hpp"

// The seeded creature generator behind the hundred opponent pets.
namespace creature {

enum class Plan { Blob, Chibi, Beast, Floater };
enum class Head {
    None,
    CatEars,
    RoundEars,
    LongEars,
    Horns,
    Antlers,
    Antennae,
    Crest,
    Sprout,
    Flame,
    Crystal,
    Count
};
enum class Tail { None, Curl, Fluffy, Spiked, Flame, Fin, Leaf, Count };
enum class Wings { None, Feather, Bat, Insect, Fins, Count };
enum class Eyes { Round, Tall, Sleepy, Cyclops, Fierce, Count };
enum class Mouth { Smile, Grin, Fang, Beak, Tusks, Cat, Count };
enum class Pattern { None, Spots, Stripes, Belly, Runes, Count };

struct Traits {
    int id = 0;
    int chapter = 1;  // 1..10
    Plan plan = Plan::Blob;
    int shape = 0;  // silhouette variant of the plan, 0..3
    double size = 1;
    kit::Color main, belly, accent, iris;
    bool glowingEyes = false;
    Eyes eyes = Eyes::Round;
    Mouth mouth = Mouth::Smile;
    Head head = Head::None;
    Tail tail = Tail::None;
    Wings wings = Wings::None;
    Pattern pattern = Pattern::None;
    int colourIndex = 0;  // into the chapter's palette
    int blinkFrame = 16;
    bool crowned = false;  // the chapter's reward pet

    // Everything that tells two pets apart at a glance.
    std::array<int, 9> signature() const;
};

// Chapter of pet id 10N - 8 .. 10N + 1.
int chapterOf(int petId);

// The traits of pet `id` (2..101). Pets of one chapter are drawn together so
// that no two of them share a look.
Traits traitsFor(int petId);

// Idle loop, 24 frames at 12 fps, in a 150 x 150 box facing right.
rig::Package buildIdle(const Traits& t);

// The pet's head and shoulders, for the map buttons: drawn as vectors into a
// circle of radius `r` centred at (cx, cy).
void drawBust(cairo_t* cr, const Traits& t, double cx, double cy, double r);

}  // namespace creature
