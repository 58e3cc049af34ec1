// soundgen <outdir>: synthesises every sound of the game into <outdir>/sounds/.
#include <cstdio>
#include <exception>

#include "soundgen/catalogue.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <outdir>\n");
        return 2;
    }
    try {
        soundgen::generateAll(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
