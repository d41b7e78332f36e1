#pragma once
// One triangle mesh of the part (kind 0) or of its 3D support tabs (kind 1): as points,
// wireframe, wireframe with hidden lines removed and lit surfaces, the surface optionally
// coloured by facet orientation (downward faces). The display options come from the collection
// drawing that holds it.

#include "drawing/core/drawing.h"

#include <QColor>

#include <memory>
#include <vector>

namespace kelvora {

class Drawing_GeometryCollection;
class Drawing_ViewScene;
class Geometry;
class Matrix4x4;
class VertexData;

// Four floats per vertex: every vertex of a facet whose normal (through normalMatrix when
// given) points down by more than 1e-4 gets the down colour, every other the base colour.
std::vector<float> facetOrientationColours(const Geometry& geometry, const Matrix4x4* normalMatrix, const QColor& base,
                                           const QColor& down);

class Drawing_Geometry final : public Drawing {
public:
    static constexpr int kPartGeometry = 0;
    static constexpr int kSupportTab = 1;

    Drawing_Geometry(Drawing_ViewScene* scene, Geometry* geometry, int kind);
    // Releases the colour buffer.
    ~Drawing_Geometry() override;
    void draw() override;
    void copyStateFrom(const Drawing& other) override;

    Geometry* geometry() const { return m_geometry; }
    int kind() const { return m_kind; }
    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }

    // Needs a current context sharing the views' objects.
    void loadColorBuffer();
    void removeColorBuffer();
    bool hasColorBuffer() const { return m_colourBuffer != nullptr; }

private:
    const Drawing_GeometryCollection* options() const;
    void drawPoints() const;
    void drawWireframe() const;
    void drawHiddenLineWireframe() const;
    void drawSurface() const;
    // filled: the triangles are filled, so those lighting no pixel may be left out at rest.
    void drawMesh(VertexData* colours, bool filled) const;

    Drawing_ViewScene* m_scene;
    Geometry* m_geometry;
    int m_kind;
    bool m_selected = false;
    std::unique_ptr<VertexData> m_colourBuffer;
    std::vector<float> m_colours;    // behind the buffer; a client array points at it
    std::uint64_t m_coloursForm = 0; // the geometry's drawn form the colours follow
};

} // namespace kelvora
