#pragma once
// The project's bitmap as a textured rectangle on the material block, or wrapped around the
// rotation axis on a rotary part. The mesh is cached and rebuilt only when the bitmap's size,
// the part's use of the rotation axis or the block's radius change.

#include "drawing/core/drawing.h"
#include "geometry/graphics_data.h"

#include <memory>
#include <vector>

namespace kelvora {

class Drawing_ViewScene;

// The number of segments of a bitmap wrapped over wrapDeg degrees: one per 4 degrees, at most 90.
int bitmapWrapSegments(double wrapDeg);

struct BitmapMesh {
    std::vector<float> vertices; // position, normal, texture coordinates
    float radius = 0.0f;         // the mesh radius of a wrapped mesh
    std::uint32_t vertexCount() const { return std::uint32_t(vertices.size() / 8); }
};

// Flat: two triangles over (0, 0)-(sizeX, sizeY) at z 0. Wrapped around X at radius R0 from the
// angle panY / R0 over sizeY / R0, the chords outside the material; empty for R0 within 1e-4
// of 0 or sizeX within 1e-6 of 0. usedU and usedV are the used fractions of the texture.
BitmapMesh buildBitmapMesh(double sizeX, double sizeY, double panY, bool wrapped, double r0, double usedU,
                           double usedV);

class Drawing_Bitmap final : public Drawing {
public:
    explicit Drawing_Bitmap(Drawing_ViewScene* scene);
    ~Drawing_Bitmap() override;
    void draw() override;
    void copyDisplayStateFrom(const Drawing_Bitmap& other);
    // Marks modified on a change.
    void setTranslucent(bool translucent);
    bool isTranslucent() const { return m_translucent; }

private:
    bool needsRebuild(double sizeX, double sizeY, bool wrapped, double radius) const;
    void rebuild(double sizeX, double sizeY, bool wrapped, double radius);
    void releaseMesh();

    Drawing_ViewScene* m_scene;
    BitmapMesh m_mesh;
    std::vector<std::uint32_t> m_indices;
    std::unique_ptr<VertexData> m_vertexData;
    std::unique_ptr<IndexData> m_indexData;
    bool m_wrapped = false;
    double m_builtSizeX = 0.0;
    double m_builtSizeY = 0.0;
    double m_builtRadius = 0.0;
    bool m_translucent = true;
    float m_alpha = 0.45f;
};

} // namespace kelvora
