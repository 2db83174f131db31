#pragma once
// Every asset the generator makes, by name: the lists main.cpp writes.

#include <string>
#include <vector>

#include "model.h"
#include "texture.h"

namespace art {

struct TextureAsset {
  std::string name;
  Image (*make)();
};

struct ModelAsset {
  std::string name;
  Model (*make)();
};

std::vector<TextureAsset> Textures();     // textures.cpp
std::vector<ModelAsset> Characters();     // characters.cpp
std::vector<ModelAsset> FirstPersonWeapons();  // fp_weapons.cpp
std::vector<ModelAsset> Props();          // props.cpp

}  // namespace art
