#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "soundgen/dsp.hpp"

namespace soundgen {

// The executable of that name on PATH, if there is one.
std::optional<std::filesystem::path> findProgram(std::string_view name);

// The synthesiser's path; throws std::runtime_error with a one-line message
// when it is not installed.
std::filesystem::path requireSynthesiser(std::string_view program = "espeak-ng");

// Speaks `text` with the espeak-ng command line into a temporary WAV and reads it
// back at `rate`. Throws std::runtime_error with a one-line message when the
// program is missing or fails.
Buffer speak(std::string_view text, int rate, std::string_view program = "espeak-ng");

// Takes the edge off the synthetic voice: gentle low-pass, a little saturation,
// a close doubling and a small room.
Buffer warmVoice(Buffer voice, int rate);

}  // namespace soundgen
