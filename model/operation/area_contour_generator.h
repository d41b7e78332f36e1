#pragma once
// Generates an operation's freeform machining area from the outline of the part's geometry seen
// from above (its silhouette) or from the pixels of the project's bitmap that differ from a
// background colour. The source becomes a boolean mask whose outlines are traced into closed
// polygons in part coordinates. The silhouette needs OpenGL: the drawing layer renders it,
// reached through the model shell (model/model_shell.h); without a shell the geometry source
// yields no polygon.

#include "foundation/math/box3d.h"
#include "foundation/math/matrix4x4.h"

namespace kelvora {

class BitBooleanArray2D;
class GeometryCollection;
class OperationArea;
class Part;

// Which bitmap colour is the background, as the tolerance dialog stores it.
struct ContourColourChoice {
    int selection = 0;             // 0 the colour at the lowest Z, 1 the colour at the highest Z
    double tolerancePercent = 0.0; // of the bitmap's grey range
    // The user's last choice (group "Settings").
    static ContourColourChoice fromUserSettings();
};

// Where the geometry is drawn in the square framebuffer: a side of kSize pixels, the view
// centred on the frame's centre at scale pixels per mm with a one-pixel margin, and the scissor
// rectangle that keeps the drawing inside the block's rectangle.
struct SilhouetteFrame {
    static constexpr int kSize = 2048;
    double centreX = 0.0, centreY = 0.0, centreZ = 0.0;
    double sizeX = 0.0, sizeY = 0.0;
    double scale = 1.0; // pixels per mm
    double nearZ = 0.0; // the orthographic depth range, in scaled units about the centre
    double farZ = 0.0;
    int scissorX = 1, scissorY = 1, scissorWidth = kSize - 2, scissorHeight = kSize - 2;
    // Part coordinates to framebuffer units about the framebuffer's centre.
    Matrix4x4 renderMatrix;
};

// frame: the geometry's box in part coordinates; block: the material block's box. Their overlap
// is framed, or the geometry's box alone when they do not overlap.
SilhouetteFrame silhouetteFrame(const Box3D& geometryBox, const Box3D& block, const Matrix4x4& geometryTransform);

class AreaContourGenerator {
public:
    enum Source : int { FromGeometry = 0, FromBitmap = 1 };

    AreaContourGenerator() = default;
    AreaContourGenerator(const AreaContourGenerator&) = delete;
    AreaContourGenerator& operator=(const AreaContourGenerator&) = delete;

    // Replaces the area's freeform polygons by the outlines of the source; a freeform area is
    // then clamped to the block's rectangle. Any other source leaves the area without polygons.
    void generate(Part& part, OperationArea& area, int source);
    void generate(Part& part, OperationArea& area, int source, const ContourColourChoice& colours);

    // The bitmap mask: (width + 2) x (height + 2) cells with an empty border, cell (x + 1, y + 1)
    // set where pixel (x, y) differs from the background by more than the tolerance.
    static void bitmapMask(const Part& part, const ContourColourChoice& colours, BitBooleanArray2D& mask);
    const Matrix4x4& renderMatrix() const { return m_renderMatrix; }

private:
    bool geometryMask(const Part& part, BitBooleanArray2D& mask);

    Matrix4x4 m_renderMatrix;
};

} // namespace kelvora
