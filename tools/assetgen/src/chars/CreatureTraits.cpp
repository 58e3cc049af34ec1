// The traits of the hundred pets: each chapter's palette and options, dealt
// so that no two pets of a chapter look alike.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Creature.hpp"
#include "kit/Random.hpp"

namespace creature {

using kit::Color;

namespace {

// Turns a pet id into a full set of traits by replaying the random build of that pet's chapter. A
// fixed table gives each chapter its palette and options, shuffled decks deal those options, and a
// candidate is kept once it differs enough from the pets already chosen. One random generator,
// seeded from the chapter alone, feeds the shuffles, the decks and the single traits. The order of
// the draws is therefore part of the result: adding, removing or moving one changes the pets that
// come after it.
struct ChapterLook {
    std::array<uint32_t, 10> colours;
    std::array<uint32_t, 3> accents;
    // In this list and the three below, an option written twice gets twice the cards in its deck,
    // so repeats set how common it is. Meadow lists Wings::None twice out of four, which makes it
    // half of that deck.
    std::vector<Head> heads;
    std::vector<Tail> tails;
    std::vector<Wings> wings;
    std::vector<Pattern> patterns;
    std::vector<Plan> plans;
    uint32_t iris = 0;
    bool glowing = false;
};

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Chapters count from 1 and are clamped: 0 reads the meadow entry and 11 the shadow
// entry.
const ChapterLook& lookOf(int chapter) {
    using H = Head;
    using T = Tail;
    using W = Wings;
    using P = Pattern;
    using L = Plan;
    static const std::array<ChapterLook, 10> looks = {{
        // 1 meadow
        {.colours = {0xffa8c5, 0xffd84d, 0x8fe3a6, 0x8ecbff, 0xffb27a, 0xc9a7ff, 0x7ccf5a, 0xfff0c2,
                     0xff8a8a, 0x7fe0d8},
         .accents = {0xffffff, 0xff6f91, 0xffd84d},
         .heads = {H::CatEars, H::RoundEars, H::LongEars, H::Sprout, H::Antennae, H::None},
         .tails = {T::Curl, T::Fluffy, T::None, T::Leaf},
         .wings = {W::None, W::None, W::Insect, W::Feather},
         .patterns = {P::None, P::Spots, P::Belly, P::Belly},
         .plans = {L::Blob, L::Chibi, L::Beast, L::Blob, L::Floater},
         .iris = 0x4a2c1a},
        // 2 forest
        {.colours = {0x6fae4f, 0xa0714a, 0x3f8f5a, 0xd9534f, 0xc98a3c, 0x8f9a3a, 0x2f9d7a, 0xd8a66b,
                     0x4fb39a, 0x9e5fb8},
         .accents = {0xf2e3c0, 0xffb347, 0x7a4a2a},
         .heads = {H::Antlers, H::Sprout, H::RoundEars, H::Horns, H::CatEars, H::LongEars},
         .tails = {T::Fluffy, T::Leaf, T::Curl, T::None},
         .wings = {W::None, W::None, W::Insect, W::Feather},
         .patterns = {P::Spots, P::Stripes, P::Belly, P::None},
         .plans = {L::Beast, L::Chibi, L::Blob, L::Beast, L::Floater},
         .iris = 0x2a1a10},
        // 3 desert
        {.colours = {0xe8c27a, 0xd06a3c, 0x6fa85a, 0xf0a45a, 0xb5654a, 0xe0b030, 0xe89a8a, 0xc2a46a,
                     0x3fc0b8, 0xa84a2a},
         .accents = {0xfff3d6, 0x3fc0b8, 0x8a4a1a},
         .heads = {H::LongEars, H::Horns, H::Crest, H::CatEars, H::None, H::Antennae},
         .tails = {T::Spiked, T::Curl, T::None, T::Fluffy},
         .wings = {W::None, W::None, W::Bat, W::Insect},
         .patterns = {P::Stripes, P::Belly, P::Spots, P::None},
         .plans = {L::Beast, L::Blob, L::Chibi, L::Beast, L::Floater},
         .iris = 0x3a1a0a},
        // 4 swamp
        {.colours = {0x6d9a3a, 0x5ab04a, 0x4a8a7a, 0x8a5aa8, 0x9ab83a, 0x8a6a4a, 0x3a9a8a, 0xb0a040,
                     0x70c070, 0x7a4a7a},
         .accents = {0xe8f0a0, 0xff7a5a, 0xc0e060},
         .heads = {H::Antennae, H::None, H::Horns, H::Crest, H::Sprout, H::RoundEars},
         .tails = {T::Fin, T::None, T::Curl, T::Spiked},
         .wings = {W::None, W::Insect, W::Fins, W::None},
         .patterns = {P::Spots, P::Belly, P::Stripes, P::Spots},
         .plans = {L::Blob, L::Beast, L::Chibi, L::Blob, L::Floater},
         .iris = 0x1a2a10},
        // 5 ice
        {.colours = {0xa8e0ff, 0xf2f8ff, 0x7fb8e8, 0x5fa0d0, 0xc8b8f0, 0xb8f0e0, 0x9ab0d0, 0xd8f2ff,
                     0x8f9ff0, 0x6fd0d0},
         .accents = {0xe0f8ff, 0x5a8ad0, 0xffffff},
         .heads = {H::Crystal, H::RoundEars, H::Horns, H::CatEars, H::Crest, H::LongEars},
         .tails = {T::Fluffy, T::None, T::Curl, T::Fin},
         .wings = {W::None, W::Feather, W::None, W::Insect},
         .patterns = {P::Belly, P::Spots, P::None, P::Stripes},
         .plans = {L::Blob, L::Beast, L::Chibi, L::Floater, L::Beast},
         .iris = 0x1a3a6a},
        // 6 volcano
        {.colours = {0xe8482a, 0xff7a2a, 0xc8302a, 0x6a5a62, 0x4a3a4f, 0xf0c040, 0x5a4040, 0xb04a2a,
                     0xff9a3a, 0xa02030},
         .accents = {0xffd04a, 0x3a2a2a, 0xff8a2a},
         .heads = {H::Flame, H::Horns, H::Crest, H::Flame, H::Horns, H::None},
         .tails = {T::Flame, T::Spiked, T::None, T::Curl},
         .wings = {W::None, W::Bat, W::None, W::Bat},
         .patterns = {P::Stripes, P::Spots, P::Belly, P::Runes},
         .plans = {L::Beast, L::Blob, L::Chibi, L::Floater, L::Beast},
         .iris = 0x3a0a00},
        // 7 sky
        {.colours = {0xf4f6ff, 0x8ecfff, 0xffb07a, 0xffb3d9, 0xffd25a, 0xc0a8ff, 0xa8f0d8, 0xff8fa8,
                     0x5aa8ff, 0xe8d8ff},
         .accents = {0xffffff, 0xffd25a, 0x8ecfff},
         .heads = {H::Antennae, H::Crest, H::RoundEars, H::LongEars, H::None, H::Sprout},
         .tails = {T::Fluffy, T::Curl, T::Leaf, T::None},
         .wings = {W::Feather, W::Feather, W::Insect, W::Bat},
         .patterns = {P::Belly, P::None, P::Spots, P::Stripes},
         .plans = {L::Floater, L::Blob, L::Chibi, L::Floater, L::Beast},
         .iris = 0x2a3a7a},
        // 8 ocean
        {.colours = {0x2fb8b0, 0x2f6fd0, 0xff7a6a, 0x8fe8d0, 0xffc8a8, 0x4a5ac0, 0x5ad8f0, 0x4a9a5a,
                     0xe8f0ff, 0x9a5ac0},
         .accents = {0xfff0e0, 0xff7a6a, 0xffd25a},
         .heads = {H::Antennae, H::Crest, H::Horns, H::None, H::RoundEars, H::Crystal},
         .tails = {T::Fin, T::Fin, T::Curl, T::None},
         .wings = {W::Fins, W::Fins, W::None, W::Insect},
         .patterns = {P::Spots, P::Stripes, P::Belly, P::None},
         .plans = {L::Floater, L::Blob, L::Beast, L::Chibi, L::Blob},
         .iris = 0x0a2a4a},
        // 9 ruins
        {.colours = {0xa0a0a8, 0x7a9a5a, 0xd8b888, 0xb08a4a, 0x6a7a8a, 0x4aa88a, 0xc08a6a, 0xe8e0c8,
                     0x9a6a5a, 0x5a8ab0},
         .accents = {0x5ff0e0, 0xffd25a, 0x8ad0ff},
         .heads = {H::Horns, H::Crystal, H::Crest, H::None, H::Antennae, H::Horns},
         .tails = {T::Spiked, T::None, T::Curl, T::Leaf},
         .wings = {W::None, W::None, W::Feather, W::Bat},
         .patterns = {P::Runes, P::Runes, P::Spots, P::Stripes},
         .plans = {L::Chibi, L::Blob, L::Beast, L::Floater, L::Blob},
         .iris = 0x102a2a,
         .glowing = true},
        // 10 shadow
        {.colours = {0x4a3f8a, 0x7a4ac0, 0x3a3458, 0x6a2a6a, 0xb0a8d8, 0x2a3a7a, 0x8a2a50, 0x5a5a78,
                     0x9a6ae0, 0x2f2f4a},
         .accents = {0xc07aff, 0xffd84d, 0x5ff0ff},
         .heads = {H::Horns, H::CatEars, H::Flame, H::Crest, H::Antennae, H::Horns},
         .tails = {T::Spiked, T::Curl, T::Flame, T::None},
         .wings = {W::Bat, W::Bat, W::None, W::Feather},
         .patterns = {P::Runes, P::Stripes, P::Spots, P::None},
         .plans = {L::Floater, L::Chibi, L::Beast, L::Blob, L::Floater},
         .iris = 0x000000,
         .glowing = true},
    }};
    return looks[static_cast<size_t>(std::clamp(chapter, 1, 10) - 1)];
}

// Sums the differences of the three channels, so a lighter or darker shade of the same tint counts
// as distant too.
double hueDistance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Draws options in turn from a shuffled deck, so that a chapter spreads over
// all of its options instead of repeating a few.
template <class T>
struct Deck {
    std::vector<T> cards;
    size_t next = 0;
    // Options are copied in, so a temporary list is fine. With the default three copies, six heads
    // make a deck of 18 cards.
    Deck(const std::vector<T>& options, kit::Rng& rnd, int copies = 3) {
        for (int i = 0; i < copies; ++i) cards.insert(cards.end(), options.begin(), options.end());
        rnd.shuffle(cards);
    }
    // Past the last card the same order starts again without a new shuffle. The deck must not be
    // empty, as its size is the divisor.
    T draw() { return cards[next++ % cards.size()]; }
};

// Relies on the enum counting up from 0 without gaps and ending in Count.
template <class E>
std::vector<E> allOf() {
    std::vector<E> v;
    for (int i = 0; i < static_cast<int>(E::Count); ++i) v.push_back(static_cast<E>(i));
    return v;
}

// The decks are built, and so shuffled, in the order the members are declared, whatever the order
// of the initialiser list. Moving a member changes every pet.
struct Decks {
    Deck<Head> heads;
    Deck<Tail> tails;
    Deck<Wings> wings;
    Deck<Pattern> patterns;
    Deck<Eyes> eyes;
    Deck<Mouth> mouths;
    Decks(const ChapterLook& look, kit::Rng& rnd)
        : heads(look.heads, rnd),
          tails(look.tails, rnd),
          wings(look.wings, rnd),
          patterns(look.patterns, rnd),
          eyes(allOf<Eyes>(), rnd),
          mouths(allOf<Mouth>(), rnd) {}
};

// Deals one candidate. Cards and random numbers spent on a candidate that is later rejected are
// not given back, so each attempt sees fresh ones.
Traits makeTraits(int id, kit::Rng& rnd, Decks& decks, const ChapterLook& look, int chapter,
                  int colourIndex, Plan plan) {
    Traits t;
    t.id = id;
    t.chapter = chapter;
    t.plan = plan;
    t.shape = rnd.below(4);
    t.colourIndex = colourIndex;
    t.main = Color::hex(look.colours[static_cast<size_t>(colourIndex)]);
    t.accent = Color::hex(look.accents[static_cast<size_t>(rnd.below(3))]);
    // An accent too close to the body would vanish against it. In the meadow, body 0xffd84d with
    // accent 0xffd84d has distance 0 and takes white, the first accent.
    if (hueDistance(t.accent, t.main) < 0.5) t.accent = Color::hex(look.accents[0]);
    t.belly = t.main.lighter(0.6);
    // A nearly white body has no room left to get lighter, so its belly is tinted pink instead.
    if (t.main.r + t.main.g + t.main.b > 2.6) t.belly = Color::hex(0xffe0ec);
    t.iris = Color::hex(look.iris);
    // In chapters without a glow about four pets in ten get an iris of random hue. The flag is
    // tested first, so glowing chapters use up no random number here.
    if (!look.glowing && rnd.chance(0.4)) t.iris = Color::hsv(rnd.range(0, 360), 0.55, 0.45);
    // Chapter 10 glows without a draw; the other glowing chapter decides by an even chance.
    t.glowingEyes = look.glowing && (chapter == 10 || rnd.chance(0.5));
    t.eyes = decks.eyes.draw();
    t.mouth = decks.mouths.draw();
    t.head = decks.heads.draw();
    t.tail = decks.tails.draw();
    t.wings = decks.wings.draw();
    t.pattern = decks.patterns.draw();
    // These two swaps replace pairings that are not wanted. They run after the draw, so the card
    // is spent, and before the candidate is compared, so the distance sees the final traits.
    if (t.plan == Plan::Floater && t.tail == Tail::Fluffy) t.tail = Tail::None;
    if (t.plan == Plan::Beast && t.mouth == Mouth::Beak) t.mouth = Mouth::Grin;
    // Gives a frame from 8 to 19, so the pets do not all blink together.
    t.blinkFrame = 8 + rnd.below(12);
    return t;
}

// Counts the signature entries that differ, from 0 for the same look to 9. It does not weigh how
// far apart two values are.
int distance(const Traits& a, const Traits& b) {
    auto sa = a.signature(), sb = b.signature();
    int d = 0;
    for (size_t i = 0; i < sa.size(); ++i) d += sa[i] != sb[i];
    return d;
}

}  // namespace

// Only these nine entries decide whether two pets look alike; accent, iris and glow are left out.
// Another entry here would also loosen the limit of 5 used in traitsFor.
std::array<int, 9> Traits::signature() const {
    return {static_cast<int>(plan),
            shape,
            colourIndex,
            static_cast<int>(head),
            static_cast<int>(tail),
            static_cast<int>(wings),
            static_cast<int>(eyes),
            static_cast<int>(mouth),
            static_cast<int>(pattern)};
}

// Ids 2 to 11 are chapter 1 and ids 92 to 101 are chapter 10. For example pet 12 gives 20 / 10 =
// 2. Ids outside that range are clamped to the nearest chapter.
int chapterOf(int petId) {
    return std::clamp((petId + 8) / 10, 1, 10);
}

// Rebuilds the chapter from its first pet up to the one asked for, because each choice depends on
// those before it. The same id gives the same traits on every call.
Traits traitsFor(int petId) {
    int chapter = chapterOf(petId);
    const ChapterLook& look = lookOf(chapter);
    kit::Rng rnd(static_cast<uint64_t>(chapter) * 1000003ULL + 11);
    std::vector<int> colours = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    rnd.shuffle(colours);
    // Every plan shows up at least twice in a chapter.
    std::vector<Plan> plans = {Plan::Blob, Plan::Chibi, Plan::Beast, Plan::Floater,
                               Plan::Blob, Plan::Chibi, Plan::Beast, Plan::Floater};
    // Two more plans bring the list to ten, one for each pet. In the meadow they are Blob and
    // Chibi, so those appear three times and the others twice.
    plans.push_back(look.plans[0]);
    plans.push_back(look.plans[1]);
    rnd.shuffle(plans);
    Decks decks(look, rnd);
    std::vector<Traits> chosen;
    int first = 10 * chapter - 8;
    for (int k = 0; k < 10; ++k) {
        int id = first + k;
        Traits best;
        // Below any real distance, so the first attempt is always taken and best is never left
        // unset.
        int bestDist = -1;
        for (int attempt = 0; attempt < 40; ++attempt) {
            Traits t = makeTraits(id, rnd, decks, look, chapter, colours[static_cast<size_t>(k)],
                                  plans[static_cast<size_t>(k)]);
            // Stays at 100 for the first pet of a chapter, which has nobody to resemble and is
            // accepted at once.
            int d = 100;
            for (const auto& o : chosen) d = std::min(d, distance(t, o));
            if (d > bestDist) best = t, bestDist = d;
            // Five differing traits out of nine are enough. If 40 attempts do not reach that, the
            // most distant one is kept, and the earlier one on a tie.
            if (d >= 5) break;
        }
        // Later pets of a chapter are tougher, so they stand a little taller.
        best.size = 0.84 + 0.016 * k;
        // The tenth pet gets a crown and full size instead of the 0.984 the formula gives.
        if (k == 9) {
            best.crowned = true;
            best.size = 1.0;
        }
        chosen.push_back(best);
        if (id == petId) return best;
    }
    // Reached only for ids outside 2 to 101: pet 1 gets the traits of pet 2, including its id.
    return chosen.front();
}

}  // namespace creature
