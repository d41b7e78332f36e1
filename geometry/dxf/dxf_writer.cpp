/*
 * Writes DXF text as alternating lines, a group code and then its value; the section frames, the
 * end marker and the HEADER extents are all built from such pairs. A caller starts a section,
 * writes its pairs, ends it, and finishes the file with writeDxfEof.
 */
#include "geometry/dxf/dxf_writer.h"

#include "foundation/math/box3d.h"
#include "foundation/text/numtext.h"

namespace kelvora {

DxfOutputFile::DxfOutputFile(const std::filesystem::path& path)
{
    // Set before open, so that a failed open already throws.
    m_stream.exceptions(std::ios::failbit | std::ios::badbit);
    m_stream.open(path, std::ios::out | std::ios::trunc);
}

void DxfOutputFile::writeLine(const std::string& text)
{
    m_stream << text << '\n';
}

void DxfOutputFile::writeNumber(double value)
{
    writeLine(numtext::fixed(value, 6));
}

void DxfOutputFile::writePair(int code, const std::string& value)
{
    writeLine(numtext::toText(code));
    writeLine(value);
}

void DxfOutputFile::writePair(int code, double value)
{
    writeLine(numtext::toText(code));
    writeNumber(value);
}

void DxfOutputFile::writeDxfSectionStart(const std::string& name)
{
    writePair(0, "SECTION");
    writePair(2, name);
}

void DxfOutputFile::writeDxfSectionEnd()
{
    writePair(0, "ENDSEC");
}

void DxfOutputFile::writeDxfEof()
{
    writePair(0, "EOF");
}

void DxfOutputFile::writeDxfHeader(const Box3D& box)
{
    // In inch mode a maxX of 254 mm is divided by 25.4 and written as 10.000000.
    const double d = m_inch ? 25.4 : 1.0;
    writeDxfSectionStart("HEADER");
    writePair(9, "$EXTMIN");
    writePair(10, box.minX / d);
    writePair(20, box.minY / d);
    writePair(30, box.minZ / d);
    writePair(9, "$EXTMAX");
    writePair(10, box.maxX / d);
    writePair(20, box.maxY / d);
    writePair(30, box.maxZ / d);
    writeDxfSectionEnd();
}

void DxfOutputFile::close()
{
    if (m_stream.is_open())
        m_stream.close();
}

} // namespace kelvora
