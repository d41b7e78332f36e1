#pragma once
// The small dialog in which the user chooses what the view of a set-graphically dialog shows:
// CAD data, the part's items and, for the vector-operation editors, their toolpath preview. It
// reads the scene when it opens and writes it back on OK; the controller stores the choice.

#include "ui/toolkit/dlg_base.h"

#include <array>

class CheckBox;
class QGroupBox;

namespace kelvora {
class Drawing;
class Drawing_ViewScene;
} // namespace kelvora

class DlgItemsVisibleForSetGraphically : public DlgBase {
    Q_OBJECT

public:
    // The check boxes, in the order of their rows.
    enum Item {
        Vectors,
        VectorsPoints,
        GeoRendered,
        GeoShowDownward,
        GeoWireframe,
        GeoRemoveHidden,
        GeoPoints,
        Bitmap,
        BitmapTranslucent,
        PartSegment,
        PartSegmentTranslucent,
        PartSupportTabs,
        PartSupportTabsWireframe,
        PartZeroPoint,
        CadZeroPoint,
        OperToolpath,
        OperToolpathPoints,
        OperToolpathArrows,
        OperToolpathRapid,
        ItemCount
    };

    // toolpathDrawing may be null: the Operation group is hidden then.
    DlgItemsVisibleForSetGraphically(kelvora::Drawing_ViewScene* scene, QWidget* parent,
                                     kelvora::Drawing* toolpathDrawing = nullptr);

    CheckBox* check(Item item) const { return m_checks[item]; }
    QGroupBox* operationGroup() const { return m_groupOperation; }

protected:
    void storeData() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupControls();
    void loadFromScene();

    kelvora::Drawing_ViewScene* m_scene;
    kelvora::Drawing* m_toolpathDrawing;
    std::array<CheckBox*, ItemCount> m_checks{};
    QGroupBox* m_groupOperation = nullptr;
};
