/*
 * Maps a vector file type number to its export writer; EPS and unknown numbers give null, which
 * callers have to check.
 */
#include "vector/io/file_vector_data.h"

#include "vector/io/file_dxf2d.h"
#include "vector/io/file_svg.h"

namespace kelvora {

std::unique_ptr<File_VectorData> createVectorFileWriter(int type, const std::filesystem::path& path)
{
    switch (type) {
    case vectorfile::Dxf: return std::make_unique<File_DXF2D>(path);
    case vectorfile::Svg: return std::make_unique<File_SVG>(path);
    default: return nullptr;
    }
}

} // namespace kelvora
