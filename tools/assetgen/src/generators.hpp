// The character and map generators that main runs beside the interface
// packages: src/chars and src/maps.
#pragma once

#include <string>

void generateCharacters(const std::string& outDir);
void generateMaps(const std::string& outDir);
