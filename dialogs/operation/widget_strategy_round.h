#pragma once
// The round strategy widgets: Circular (circles around the centre, optionally a spiral) and
// Radial (rays from the centre).

#include "dialogs/operation/widget_strategy_bases.h"

class WidgetOperationStrategyCircular : public WidgetBaseOperationStrategyRound {
    Q_OBJECT

public:
    explicit WidgetOperationStrategyCircular(DlgOperationStrategyPage* page);

    void setupControls() override;
    void updateControls() override;
    bool isSpiralChecked() const;

    CheckBox* checkSpiral = nullptr;

private:
    void updateSpiralCheck();
};

class WidgetOperationStrategyRadial : public WidgetBaseOperationStrategyRound {
    Q_OBJECT

public:
    explicit WidgetOperationStrategyRadial(DlgOperationStrategyPage* page);

    void setupControls() override;
};
