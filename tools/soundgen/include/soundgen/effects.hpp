#pragma once

#include <string_view>

#include "soundgen/dsp.hpp"

namespace soundgen {

// The synthesised one-shots by sound key ("Bomb", "Match3", ...), before levelling.
// Throws std::invalid_argument for a key that is not an effect.
Buffer makeEffect(std::string_view key, int rate);

}  // namespace soundgen
