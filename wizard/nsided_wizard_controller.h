#pragma once
// Turns the multi-sided wizard's one prepared side (part 0) into one part per side: each a copy
// of the side before it, turned about X by the side's angle, with its block and machining areas,
// and every operation chained side after side with start and end commands that turn the
// rotation axis. While the wizard runs it widens the views' space to the cylinder about the
// geometry.

#include "drawing/scene/drawing_view_scene.h"
#include "model/operation/operation_area.h"

#include <QObject>

namespace kelvora {

class Drawing_Segment;
class KvProject;
class Wizard;

class NSidedWizardController : public QObject, public IDrawingSpaceObserver {
    Q_OBJECT

public:
    NSidedWizardController(Wizard* wizard, KvProject* project);
    ~NSidedWizardController() override;

    void setNumSides(int n);
    int numSides() const { return m_numSides; }
    double angleStep() const { return m_angleStep; }
    // mm
    void setMillingDepth(double depth) { m_millingDepth = depth; }
    void setMillingDepthSide(double depth) { m_millingDepthSide = depth; }

    void removeExtraParts();
    void setSideDefaults();
    void createSides();
    void rotateSides();
    void copyTabs();
    void setSideAreas();
    void chainOperations();
    void setSideCommands(int side, int operationIndex);
    void showPreview();
    const OperationArea& previewArea() const { return m_previewArea; }

    // IDrawingSpaceObserver
    void extendDrawingSpace(Box3D& box) override;

private:
    Drawing_ViewScene* previewScene() const;

    int m_numSides = 0;
    double m_angleStep = 0.0;
    double m_millingDepth = 0.0;
    double m_millingDepthSide = 0.0;
    Wizard* m_wizard;
    KvProject* m_project;
    Drawing_ViewScene* m_scene = nullptr;
    Drawing_Segment* m_previewDrawing = nullptr; // owned by the scene, deleted with the controller
    OperationArea m_previewArea;
};

} // namespace kelvora
