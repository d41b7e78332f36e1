#pragma once
// The machining area of a part or an operation, a box or a cylindrical sector, as outlines and
// translucent faces; the part's segment (its material block as an area); and the dog-bones of
// a vector operation as round markers over the part's curves.

#include "drawing/data/drawing_box.h"
#include "drawing/data/drawing_vector_data.h"

#include <vector>

namespace kelvora {

class DogboneRecord;
class Drawing_ViewScene;
class OperationArea;
class OperationBase;

// Points of an arc at radius r from angle a0 to a1 (degrees) around the X axis at x, minus the
// offset: two pieces per degree plus two.
std::vector<Point3D> segmentArc(double x, double r, double a0, double a1, const Point3D& offset);

class Drawing_Segment : public Drawing_Box {
public:
    explicit Drawing_Segment(Drawing_ViewScene* scene);
    ~Drawing_Segment() override;
    void setArea(const OperationArea* area, const QColor& colour);
    // Nothing without an area.
    void draw() override;
    // part: offsets by the centre of the part's scene extent and draws the translucent faces.
    void drawArea(const QColor& colour, const OperationArea& area, const Part* part, const OperationBase* operation);

protected:
    Drawing_ViewScene* scene() const { return m_scene; }

private:
    void drawCylinder(const QColor& colour, const OperationArea& area, const Point3D& offset, bool boxCylinder,
                      bool withOperation);
    void drawSectorFaces(const QColor& colour, const OperationArea& area, const Point3D& offset);

    Drawing_ViewScene* m_scene;
    const OperationArea* m_area = nullptr;
    QColor m_colour{0, 0, 0};
};

class Drawing_PartSegment final : public Drawing_Segment {
public:
    Drawing_PartSegment(Drawing_ViewScene* scene, const Part* part);
    ~Drawing_PartSegment() override;
    void draw() override;

private:
    const Part* m_part;
};

class Drawing_DogBones final : public Drawing {
public:
    // offset: the centre of the part's scene extent; z the drawing height. Not owned.
    Drawing_DogBones(Drawing_ViewScene* scene, const std::vector<DogboneRecord>* dogbones, Part* part, double z,
                     const Point3D& offset);
    ~Drawing_DogBones() override;
    void setHovered(const DogboneRecord* hovered) { m_hovered = hovered; }
    // An editor that draws its own outlines switches the part's curves off.
    void setCurvesVisible(bool visible) { m_curves.setVisible(visible); }
    void draw() override;

    // Where a dog-bone's marker sits: its corner moved by its direction scaled to radius.
    static Point2D markerPosition(const DogboneRecord& dogbone, double radius);

private:
    Drawing_ViewScene* m_scene;
    const std::vector<DogboneRecord>* m_dogbones;
    double m_z;
    Point3D m_offset;
    const DogboneRecord* m_hovered = nullptr;
    Drawing_VectorData m_curves;
};

} // namespace kelvora
