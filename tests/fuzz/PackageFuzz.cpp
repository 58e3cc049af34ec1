// libFuzzer target: arbitrary bytes as an animation package.
#include <cstddef>
#include <cstdint>

#include "PackageInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzpkg::convertOne({data, size});
    return 0;
}
