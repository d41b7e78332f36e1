#pragma once
// The window in which the user places support tabs on one profiling operation's curves by
// hand, and edits the tab settings that apply to them. Each size shows both ways at once: the
// field of the inactive method shows what the active one gives for the operation's cutter and
// material. The edit controller does the editing and stores on OK.

#include "dialogs/vector_operation/vector_support_forms.h"

#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/edit_vector_operation_gui.h"

#include "model/vector/profiling_tabs.h"

class IEditCurveTabsControl;
class LineEditInt;
class QCheckBox;
class QPushButton;
class QToolButton;

class DlgEditCurveProfilingTabs : public DlgBase {
    Q_OBJECT

public:
    DlgEditCurveProfilingTabs(IEditCurveTabsControl* control, QWidget* parent);

    void updateTabCount();
    void resetShowToolpaths();
    void setMousePosition(double x, double y);
    kelvora::ProfilingTabSettings& currentSettings(kelvora::ProfilingTabSettings& out) const;
    bool checkForGeneration();
    // The effective tab length and height in mm, as the fixed fields show them.
    double fixedTabLength() const;
    double fixedTabHeight() const;
    QToolButton* showToolpathsButton() const { return m_showToolpaths; }

public slots:
    void onCheckTranslateCoords(bool translated);
    void updateInactiveLengthField();
    void updateInactiveHeightField();
    void updateInactiveDistanceField();

protected:
    void storeData() override;
    void updateControls() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();

    IEditCurveTabsControl* m_control;
    EditVectorOperationGui m_editGui;
    double m_cutterDiameter = 0.0;
    double m_materialHeight = 0.0;
    TabForm m_form;
    LineEditInt* m_tabCount = nullptr;
    QToolButton* m_showToolpaths = nullptr;
    QToolButton* m_add = nullptr;
    QCheckBox* m_translated = nullptr;
    QLabel* m_mouseX = nullptr;
    QLabel* m_mouseY = nullptr;
};

// The per-cent field of a size from its fixed value and the reference (cutter diameter or
// material height); "-" when the reference is 0 or less: no per-cent of nothing.
void showPercentOf(LineEditInt* percentEdit, double fixed, double reference);
