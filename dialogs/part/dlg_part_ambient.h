#pragma once
// The "Ambient" tab: the Z level of the part's ambient area (the block's bottom, its top, or a
// custom value), shown in the data's coordinates or relative to the zero point as entered.

#include "dialogs/part/dlg_part_property_page.h"

#include "ui/toolkit/radio_group.h"

class LineEditDoubleDistance;
class QCheckBox;

class DlgPartAmbient : public DlgPartPropertyPage {
    Q_OBJECT

public:
    explicit DlgPartAmbient(DlgPart* dialog);

    int checkedMethod() const { return m_group.checkedId(); }
    // In mm, without the display offset.
    double levelValue() const;
    void onInverseMillingChanged();
    LineEditDoubleDistance* levelEdit() const { return m_editLevel; }
    RadioGroup& methodGroup() { return m_group; }

    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;

public slots:
    void onRadioChangeAmbientLevelMethod();
    void onCheckTranslateCoords();

private:
    void bindFields() override;
    void showMethodLevel();
    void updateLevelOffset();

    RadioGroup m_group;
    LineEditDoubleDistance* m_editLevel = nullptr;
    QCheckBox* m_checkTranslated = nullptr;
};
