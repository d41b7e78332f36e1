#pragma once
// Unit tab shapes: the solids that geometry tabs are made of, read from the support-tab STL
// files and moved into the unit cube (centred on the origin, -0.5 to 0.5 on every axis).

#include <string>

namespace kelvora {

class GeometryBuilder;

// Reads the shape file into target, always in millimetres whatever the user's unit, and scales
// it into the unit cube. An axis of zero extent is only centred (it cannot be stretched to 1).
// Returns the geometry load result (0 loaded; 8 when the partial data kept is scaled too).
int loadTabShapeFile(const std::string& fileName, GeometryBuilder& target);

} // namespace kelvora
