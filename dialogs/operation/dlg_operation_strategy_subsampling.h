#pragma once
// The small dialog behind the refinement "Settings..." button: the factors 1 to 9, each with
// the grid size it gives and its cost in calculation time, the family's default marked.

#include "ui/toolkit/dlg_base.h"

#include <QStringList>

#include <functional>

class DlgOperationPropertyPage;
class QComboBox;

class DlgOperationStrategySubsampling : public DlgBase {
    Q_OBJECT

public:
    // factor: the caller's kept factor, written on OK. A kept factor outside 1 to 9 is shown as
    // the nearest one, so OK never writes a factor below 1.
    DlgOperationStrategySubsampling(int* factor, int defaultFactor, DlgOperationPropertyPage* page);

    // The nine entry texts; gridSize gives the grid size text of a factor at a number of decimals.
    static QStringList entryTexts(const std::function<QString(int factor, int decimals)>& gridSize, int defaultFactor);

    QComboBox* comboFactor = nullptr;

protected:
    void prepareApply() override;
    void storeData() override;

private:
    void fillFactorCombo();

    int* m_target;
    int m_chosen;
    int m_default;
    DlgOperationPropertyPage* m_page;
};
