#pragma once
// Paths of Encapsulated PostScript files in the Illustrator 8 dialect (.eps, .ai, .ps). A
// line-oriented reader: it recognises the path operators Illustrator writes one per line, the
// layer commands, the comment lines around the drawing and the unpainted-path command, and
// turns lines and curves into shapes in millimetres (points x 0.352777778, y not mirrored).
// A drawing placed by coordinate transforms it does not apply is refused. The format is
// read-only.

#include "vector/io/file_vector_data.h"

#include <array>
#include <string>
#include <string_view>

namespace kelvora {

class File_EPS : public File_VectorData {
public:
    explicit File_EPS(std::filesystem::path path);
    ~File_EPS() override;

    // False without a "%%BoundingBox:" line; supported is false when a line also holds "%PDF"
    // or "x:xmpmeta" (later versions with PDF content).
    bool isFileOfType(bool& supported) override;
    // Loaded, Cancelled, UnsupportedVariant (refused): the drawing uses a coordinate transform (concat, cm,
    // scale, translate, rotate, setmatrix) the reader does not apply, so its paths would load
    // at the wrong size or place; errorText then says which, and no shape is kept. inch is not
    // used. Throws std::runtime_error when the file cannot be opened.
    LoadResult read(IProgress& progress, VectorDataShapeList& shapes, bool inch, int progressSpan) override;
    // Why the last read refused the file; empty otherwise.
    const std::string& errorText() const { return m_errorText; }
    // The format cannot be written: FormatNotWritable.
    VectorWriteResult write(IProgress& progress, VectorDataCollection& collection, bool inch) override;

    enum class TokenKind { None, EndLayer, LayerName, NamedObject };
    enum class PathOp { None, Move, Line, Curve, CurveV, CurveY };
    struct PathLine {
        PathOp op = PathOp::None;
        std::array<float, 6> numbers{};
    };

    // The token after the last blank: "LB", "Ln", "*" or none.
    static TokenKind lastTokenKind(std::string_view line);
    // The text between the first "(" and the next ")"; empty when missing.
    static std::string parenthesisText(std::string_view line);
    // Up to six leading numbers and the operator after them; op None for any other line.
    static PathLine parsePathLine(std::string_view line);
    // The first operator of the line that changes the coordinate system; empty when none.
    static std::string_view transformOperator(std::string_view line);

private:
    std::string m_errorText;
};

} // namespace kelvora
