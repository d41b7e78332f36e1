#pragma once
// The "Z Settings" tab of the bitmap tab set: the relief depth for white and for black pixels,
// seen from the block's top or, when projected, from the part's geometry.

#include "dialogs/part/dlg_part_property_page.h"

class CheckBox;
class Label;
class LineEditDoubleDistance;

class DlgBitmapSettingsZPage : public DlgPartPropertyPage {
    Q_OBJECT

public:
    explicit DlgBitmapSettingsZPage(DlgPart* dialog);

    void editedZDepths(double& black, double& white) const;
    void editedZRange(double& low, double& high) const;
    bool isProjectionOn() const;
    Label* relativeLabel() const { return m_labelRelative; }
    CheckBox* projectionCheck() const { return m_checkProjection; }

    bool checkValues(bool showMessages, bool onTabChange) override;
    bool showWarnings() override;
    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;

public slots:
    void onCheckProjection() { updateControls(); }
    void onEditZValue() { refreshMaterialBlock(); }

private:
    void bindFields() override;
    void buildForm();

    LineEditDoubleDistance* m_editWhite = nullptr;
    LineEditDoubleDistance* m_editBlack = nullptr;
    CheckBox* m_checkProjection = nullptr;
    Label* m_labelRelative = nullptr;
    Label* m_labelLaser = nullptr;
};
