/*
 * Ties the geometry type numbers to display names and export writers through two switches, and
 * turns a path's extension into a number through two lookups. A type must have a case in both
 * switches to be named and exported. The extension functions use numberings of their own, with 0
 * for no match, so their results are not geometryfile constants: "3mf" gives 4, while ThreeMF is
 * 8.
 */
#include "geometry/io/file_geometry.h"

#include "foundation/core/constants.h"
#include "geometry/io/file_3mf.h"
#include "geometry/io/file_dxf.h"
#include "geometry/io/file_stl.h"
#include "geometry/vrml/file_vrml.h"

namespace kelvora {

File_Geometry::~File_Geometry() = default;

std::string geometryFileTypeName(int type)
{
    switch (type) {
    case geometryfile::StlAscii: return "STL Ascii";
    case geometryfile::StlBinary: return "STL Binary";
    case geometryfile::Dxf: return "DXF";
    case geometryfile::DxfPolyfaceMesh: return "DXF Polyface Mesh";
    case geometryfile::Dxf3DFace: return "DXF 3D Face";
    case geometryfile::Vrml1: return "VRML 1.0";
    case geometryfile::Vrml2: return "VRML 2.0";
    case geometryfile::ThreeMF: return "3MF";
    default: return {};
    }
}

std::unique_ptr<File_Geometry> createGeometryFileWriter(int type, const std::filesystem::path& path)
{
    // Dxf (3) has a name but no writer, since DXF is written as type 4 or 5. It gives null as
    // unknown numbers do, so the caller must test the result.
    switch (type) {
    case geometryfile::StlAscii: return std::make_unique<File_STLAscii>(path);
    case geometryfile::StlBinary: return std::make_unique<File_STLBinary>(path);
    case geometryfile::DxfPolyfaceMesh:
    case geometryfile::Dxf3DFace: return std::make_unique<File_DXF>(path, type);
    case geometryfile::Vrml1: return std::make_unique<vrml::File_VRML01>(path);
    case geometryfile::Vrml2: return std::make_unique<vrml::File_VRML02>(path);
    case geometryfile::ThreeMF: return std::make_unique<File_3MF>(path);
    default: return nullptr;
    }
}

int geometryFileTypeOfExtension(const std::filesystem::path& path)
{
    return geometryFileType(File(path).getExtensionLower()).value_or(0);
}

int vectorFileTypeOfExtension(const std::filesystem::path& path)
{
    return vectorFileType(File(path).getExtensionLower()).value_or(0);
}

} // namespace kelvora
