#pragma once
// Gives every geometry support tab under edit the same shape, length, width, height or Z
// position: each "Set" writes one property to all tabs of the edit controller at once.

#include "ui/toolkit/dlg_base.h"

class ComboBox;
class ComboBoxWithIDs;
class LineEditDoubleDistance;
class QLabel;
class QPushButton;

namespace kelvora {

class IGeoTabsSyncTarget;

class DlgSyncGeoTabs : public DlgBase {
    Q_OBJECT

public:
    enum Row { Shapes = 0, Lengths, Widths, Heights, ZPositions };

    // The target is borrowed and must outlive the dialog.
    DlgSyncGeoTabs(IGeoTabsSyncTarget* controller, QWidget* parent = nullptr);
    ~DlgSyncGeoTabs() override;

    ComboBox* shapeCombo() const { return m_shape; }
    LineEditDoubleDistance* distanceEdit(int row) const { return m_distances[row - Lengths]; }
    ComboBoxWithIDs* zPositionCombo() const { return m_zPosition; }
    QPushButton* setButton(int row) const { return m_set[row]; }

public slots:
    void accept() override { DlgBase::accept(); }
    void onButtonSyncLenghts();
    void onButtonSyncWidths();
    void onButtonSyncHeights();
    void onButtonSyncShapes();
    void onButtonSyncZPositions();
    void onChangeComboShape();
    void onChangeComboZPosition();
    void onChangeEditLength();
    void onChangeEditWidth();
    void onChangeEditHeight();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void syncDistance(int row);

    IGeoTabsSyncTarget* m_controller;
    ComboBox* m_shape = nullptr;
    LineEditDoubleDistance* m_distances[3] = {};
    ComboBoxWithIDs* m_zPosition = nullptr;
    QLabel* m_zPositionLabel = nullptr;
    QPushButton* m_set[5] = {};
};

} // namespace kelvora
