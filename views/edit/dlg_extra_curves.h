#pragma once
// The optional extra curves of a profiling, pocketing or V-carving selection: a curve at the
// block edge and one around the selection. The dialog edits a copy of the settings; the curve
// selection controller stores the result into the operation after OK.

#include "ui/toolkit/dlg_base.h"
#include "vector/extra_curves.h"

class CheckBox;
class LineEditDoubleDistance;
class QDialogButtonBox;

class DlgExtraCurves : public DlgBase {
    Q_OBJECT

public:
    DlgExtraCurves(const kelvora::ExtraCurves* settings, bool hasSelection, QWidget* parent = nullptr);

    // The edited settings (flags and offsets only), read after exec returned 1.
    const kelvora::ExtraCurves& result() const { return m_settings; }

protected:
    void updateControls() override;
    bool checkValues(bool showMessage) override;

private:
    void setupControls();
    void loadData();
    void readControls();

    CheckBox* m_checkAtBlockEdge = nullptr;
    LineEditDoubleDistance* m_editBlockEdgeOffset = nullptr;
    CheckBox* m_checkAroundSelection = nullptr;
    LineEditDoubleDistance* m_editAroundSelectionOffset = nullptr;
    CheckBox* m_checkNoEnclosed = nullptr;
    CheckBox* m_checkSkipForCalc = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;

    kelvora::ExtraCurves m_settings;
    kelvora::ExtraCurves m_initialSettings;
    bool m_hasSelection;
};
