// The drawing kit's names that every interface package builder uses.
#pragma once

#include "Anim.hpp"
#include "kit/Kit.hpp"

namespace ui {

using kit::Affine;
using kit::Canvas;
using kit::Color;
using kit::kPi;
using kit::PackageBuilder;
using kit::Path;
using kit::Rect;
using kit::RegionRef;
using namespace anim;
namespace pal = kit::pal;
namespace shape = kit::shape;
namespace style = kit::style;

}  // namespace ui
