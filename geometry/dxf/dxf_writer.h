#pragma once
// The output text file of the DXF writers with the pieces both formats share: section frame,
// end of file and the HEADER extents. Group values are "%f" text in the C locale.

#include <filesystem>
#include <fstream>
#include <string>

namespace kelvora {

struct Box3D;

class DxfOutputFile {
public:
    // Opens path for writing as text; a failed open or a failed write throws
    // std::ios_base::failure.
    explicit DxfOutputFile(const std::filesystem::path& path);

    // Coordinates in the file are inches (the writer divides millimetres by 25.4).
    void setInch(bool inch) { m_inch = inch; }
    bool inch() const { return m_inch; }

    void writeLine(const std::string& text);
    // "%f": six decimals, point as decimal separator.
    void writeNumber(double value);
    // A group code line followed by its value line.
    void writePair(int code, const std::string& value);
    void writePair(int code, double value);

    void writeDxfSectionStart(const std::string& name);
    void writeDxfSectionEnd();
    void writeDxfEof();
    // HEADER section with $EXTMIN and $EXTMAX of box (millimetres; divided by 25.4 in inch mode).
    void writeDxfHeader(const Box3D& box);

    void close();

private:
    std::ofstream m_stream;
    bool m_inch = false;
};

} // namespace kelvora
