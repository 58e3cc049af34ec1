// Replays the fuzzing corpus through the converter: every input is either
// converted or refused with one line, never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "PackageInput.hpp"

namespace {

std::vector<std::vector<std::uint8_t>> inputsOf(const char* corpus) {
    const std::filesystem::path dir = std::filesystem::path(TEST_SOURCE_DIR) / "fuzz" / corpus;
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

void replay(const char* corpus, fuzzpkg::Outcome (*convert)(std::span<const std::uint8_t>)) {
    const auto inputs = inputsOf(corpus);
    int decoded = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const fuzzpkg::Outcome out = convert(inputs[i]);
        if (out.decoded) {
            ++decoded;
            continue;
        }
        EXPECT_EQ(out.error.rfind("package fuzz.zip refused: ", 0), 0u) << corpus << " " << i;
        EXPECT_EQ(std::count(out.error.begin(), out.error.end(), '\n'), 0) << out.error;
    }
    // Some inputs are well-formed packages, so the replay reaches clip building too.
    EXPECT_GT(inputs.size(), 0u) << corpus;
    EXPECT_GT(decoded, 0) << corpus;
}

TEST(PackageCorpus, EveryInputIsConvertedOrRefusedWithOneLine) {
    replay("corpus", fuzzpkg::convertOne);
    replay("corpus-description", fuzzpkg::convertDescription);
}

}  // namespace
