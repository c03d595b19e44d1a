// SPDX-License-Identifier: MIT
#pragma once

#include "raster.h"

namespace artwork {

/// The program's star: an eight-pointed burst of two overlapping squares in alternating
/// red and dark-yellow bands with a dark-red outline, around a yellow ball with grey
/// shading and a purple rim. Details scale with the icon's size in pixels.
Shader Star(int size);

/// The Earth with North and South America in bright green on a blue ocean. With a rim,
/// the globe has a black edge and nothing outside it; without, the corners are black.
Shader Globe(int size, bool rim);

/// A head-and-shoulders figure in greys on white.
Shader Portrait();

}  // namespace artwork
