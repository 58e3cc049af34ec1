// libFuzzer target: arbitrary bytes as the description of a package whose
// atlas pages are well-formed.
#include <cstddef>
#include <cstdint>

#include "PackageInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzpkg::convertDescription({data, size});
    return 0;
}
