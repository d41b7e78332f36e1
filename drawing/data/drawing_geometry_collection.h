#pragma once
// The part's 3D geometry and its 3D support tabs: two collections of mesh drawings with their
// display flags, drawn under the part's geometry placement (the tabs without it).

#include "drawing/core/drawing.h"

namespace kelvora {

class Drawing_Geometry;
class Drawing_ViewScene;
class Geometry;

class Drawing_GeometryCollection final : public Drawing {
public:
    explicit Drawing_GeometryCollection(Drawing_ViewScene* scene);
    ~Drawing_GeometryCollection() override;
    void copyDisplayStateFrom(const Drawing_GeometryCollection& other);

    // kind: 0 part geometry, 1 support tab. Loads the colour buffer when downward faces show.
    Drawing_Geometry* addGeometry(Geometry* geometry, int kind);
    Drawing_Geometry* findGeometry(const Geometry* geometry) const;
    // Detaches the drawing and hands it to the caller; null when there is none.
    Drawing_Geometry* removeGeometry(const Geometry* geometry);
    void deleteGeometry(const Geometry* geometry);

    // Each setter changes nothing for an equal value, else stores it and marks modified.
    void setShowRendered(bool on) { setFlag(m_rendered, on); }
    bool showRendered() const { return m_rendered; }
    // Loads or removes the colour buffers: through the project's graphics controller when it
    // has one, else right here.
    void setShowDownwardFaces(bool on);
    bool showDownwardFaces() const { return m_downwardFaces; }
    void setShowWireframe(bool on) { setFlag(m_wireframe, on); }
    bool showWireframe() const { return m_wireframe; }
    void setRemoveHiddenLines(bool on) { setFlag(m_removeHiddenLines, on); }
    bool removeHiddenLines() const { return m_removeHiddenLines; }
    void setShowPoints(bool on) { setFlag(m_points, on); }
    bool showPoints() const { return m_points; }

    void loadColourBuffers();
    void removeColourBuffers();
    // After the geometry changed: removed, and loaded again while downward faces show.
    void refreshColourBuffers();

private:
    void setFlag(bool& flag, bool on);

    Drawing_ViewScene* m_scene;
    bool m_rendered = true;
    bool m_downwardFaces = false;
    bool m_wireframe = false;
    bool m_removeHiddenLines = false;
    bool m_points = false;
};

class Drawing_Geometries final : public Drawing {
public:
    explicit Drawing_Geometries(Drawing_ViewScene* scene);
    ~Drawing_Geometries() override;
    void draw() override;
    void clearModified() override;
    bool isModified() const override;
    void copyDisplayStateFrom(const Drawing_Geometries& other);

    Drawing_GeometryCollection& partGeometry() const { return *m_partGeometry; }
    Drawing_GeometryCollection& supportTabs() const { return *m_supportTabs; }

private:
    Drawing_ViewScene* m_scene;
    Drawing_GeometryCollection* m_partGeometry; // children
    Drawing_GeometryCollection* m_supportTabs;
};

} // namespace kelvora
