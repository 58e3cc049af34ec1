// The generators that main runs. The character and map generators live in
// src/chars and src/maps; they are weak here so the program links, and
// simply skips them, while those folders are not there yet.
#pragma once

#include <string>

[[gnu::weak]] void generateCharacters(const std::string& outDir);
[[gnu::weak]] void generateMaps(const std::string& outDir);
