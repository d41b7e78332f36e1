#pragma once
// 2D vector data in SVG files. Reading parses the XML with the namespace-aware RapidXML and walks
// the document with SVG++ into vector shapes (one SVG user unit is 0.25 mm; the shape list
// mirrors y afterwards); writing puts every curve out as one polygon or polyline element at the
// same scale. The SVG++ templates stay inside file_svg.cpp.

#include "vector/io/file_vector_data.h"

#include <string>
#include <vector>

namespace kelvora {

class File_SVG : public File_VectorData {
public:
    explicit File_SVG(std::filesystem::path path);
    ~File_SVG() override;

    // True when some line contains "<svg" (compared in upper case); supported stays as given.
    bool isFileOfType(bool& supported) override;
    // Elements may nest this deep; deeper files are rejected (6) rather than overflow the stack.
    static constexpr int kMaxNesting = 256;
    // Loaded, Cancelled, CannotOpen (the file cannot be read), WrongContent (the XML or SVG
    // content was rejected), Unreadable (no svg element at the top level). inch is not used.
    LoadResult read(IProgress& progress, VectorDataShapeList& shapes, bool inch, int progressSpan) override;
    // Written, or Cancelled with the partial file deleted. Throws std::ios_base::failure when
    // the file cannot be opened or written.
    VectorWriteResult write(IProgress& progress, VectorDataCollection& collection, bool inch) override;

    // Reads the whole file into the zero-terminated buffer, then repairs the namespace. Throws
    // std::runtime_error "cannot open file <path>".
    void loadText();
    // Where a DOCTYPE declares entities and the svg element's xmlns holds an entity reference,
    // the reference becomes the SVG namespace name.
    static void fixNamespace(std::string& text);

    // What the last read left out: shapes beyond any machine's reach, elements it skips.
    const std::vector<std::string>& warnings() const { return m_warnings; }
    // The element (with its prefix) that made the last read fail, and its line; empty and 0
    // when the failure named no element.
    const std::string& stopElement() const { return m_stopElement; }
    int stopLine() const { return m_stopLine; }

private:
    std::vector<char> m_buffer;
    std::vector<std::string> m_warnings;
    std::string m_stopElement;
    int m_stopLine = 0;
};

} // namespace kelvora
