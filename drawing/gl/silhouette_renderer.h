#pragma once
// The OpenGL side of the area contour generator: the part's geometry drawn from above in black
// on white into an offscreen framebuffer and read back as a mask.

#include "model/operation/area_contour_generator.h"

namespace kelvora::gl {

// Needs a current context; false when the framebuffer could not be made. The application's
// model shell hands the model's silhouettes on to it.
bool renderSilhouette(const SilhouetteFrame& frame, const GeometryCollection& geometries, BitBooleanArray2D& mask);

} // namespace kelvora::gl
