#pragma once
// The "Zero-point" tab: where the part's zero point lies, one choice per axis relative to the
// material block as entered, to the cutter positions, or custom; with the tilt option a
// distance D to the block. The other pages ask it for the translation as entered.

#include "dialogs/part/dlg_part_property_page.h"

#include "ui/toolkit/radio_group.h"

class Label;
class QButtonGroup;
class LineEditDoubleDistance;
class QGroupBox;
class QStackedWidget;
class QWidget;

class DlgPartTranslate : public DlgPartPropertyPage {
    Q_OBJECT

public:
    explicit DlgPartTranslate(DlgPart* dialog);

    void editedTranslation(double& x, double& y, double& z, double* distance = nullptr);
    void checkedMethods(int& x, int& y, int& z) const;
    // 5 while the tilt option is checked.
    int translationMethodX() const;
    void onRotationAxisChanged();
    void onTiltOptionChanged();
    void updateTranslations();

    RadioGroup& groupX() { return m_groupX; }
    RadioGroup& groupY() { return m_groupY; }
    RadioGroup& groupZ() { return m_groupZ; }
    LineEditDoubleDistance* editX() const { return m_editX; }
    LineEditDoubleDistance* editY() const { return m_editY; }
    LineEditDoubleDistance* editZ() const { return m_editZ; }
    LineEditDoubleDistance* editD() const { return m_editD; }

    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;

public slots:
    void onRadioChangeX();
    void onRadioChangeY();
    void onRadioChangeZ();
    void onEditD();

private:
    void bindFields() override;
    void buildForm();
    QWidget* buildXYPage(QButtonGroup* xButtons, QButtonGroup* yButtons);
    QWidget* buildTiltPage();
    QGroupBox* buildZGroup(QButtonGroup* zButtons);
    void enableYChoices();
    void updateTitles();
    void updateTranslationX();
    void updateTranslationY();
    void updateTranslationZ();

    RadioGroup m_groupX;
    RadioGroup m_groupY;
    RadioGroup m_groupZ;
    int m_rememberedX = 1;
    QGroupBox* m_groupXY = nullptr;
    QStackedWidget* m_stack = nullptr;
    Label* m_rowTexts[3] = {};
    QString m_savedTexts[4];
    LineEditDoubleDistance* m_editX = nullptr;
    LineEditDoubleDistance* m_editY = nullptr;
    LineEditDoubleDistance* m_editZ = nullptr;
    LineEditDoubleDistance* m_editD = nullptr;
    LineEditDoubleDistance* m_edit5thX = nullptr;
};
