#pragma once
// Drawings the edit tools and the freeform areas use: one curve with an optional highlighted
// segment and its points, and the support-tab points on the part's curves for the tab tool.

#include "drawing/core/drawing.h"
#include "drawing/data/drawing_vector_data.h"

#include <QColor>

#include <vector>

namespace kelvora {

class Drawing_ViewScene;
class Part;
class Polyline;
class TabRecord;

class Drawing_Polyline final : public Drawing {
public:
    // fixedZ, when given, is the height of every point; not owned.
    Drawing_Polyline(Drawing_ViewScene* scene, const Polyline* curve, const Point3D& offset,
                     const double* fixedZ = nullptr);
    ~Drawing_Polyline() override;
    void draw() override;

    const Polyline* curve() const { return m_curve; }
    // Also clears the highlight.
    void setColour(const QColor& colour);
    // Segment i runs from point i to point i + 1 (to point 0 for the last one of a closed curve).
    void setHighlight(int segment);
    bool isHighlighted() const { return m_highlight; }
    int highlightedSegment() const { return m_highlightSegment; }
    void setShowPoints(bool on) { m_showPoints = on; }
    // The colour every edit tool highlights with, from the hovering preference.
    static void setHighlightColour(const QColor& colour);

private:
    Point3D vertex(int index) const;

    Drawing_ViewScene* m_scene;
    const Polyline* m_curve;
    Point3D m_offset;
    const double* m_fixedZ;
    QColor m_colour{0, 0, 0};
    int m_highlightSegment = -1;
    bool m_highlight = false;
    bool m_showPoints = false;
};

class Drawing_CurveTabs final : public Drawing {
public:
    Drawing_CurveTabs(Drawing_ViewScene* scene, const std::vector<TabRecord>* tabs, Part* part, double tabZ,
                      const Point3D& offset);
    ~Drawing_CurveTabs() override;
    void draw() override;

    void setHovered(const TabRecord* tab) { m_hovered = tab; }
    // An editor that draws its own outlines switches the part's curves off.
    void setCurvesVisible(bool visible) { m_curves.setVisible(visible); }
    // Each stores a value that is not 0 and differs from the stored one; true when stored.
    bool setTabLength(double length);
    bool setTabHeight(double height);
    double tabLength() const { return m_tabLength; }
    double tabHeight() const { return m_tabHeight; }

private:
    Drawing_ViewScene* m_scene;
    const std::vector<TabRecord>* m_tabs;
    double m_tabZ;
    Point3D m_offset;
    const TabRecord* m_hovered = nullptr;
    Drawing_VectorData m_curves;
    double m_tabLength = 0.0;
    double m_tabHeight = 0.0;
};

} // namespace kelvora
