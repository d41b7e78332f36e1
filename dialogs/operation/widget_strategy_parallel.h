#pragma once
// The strategy widgets whose lines lie at an angle to the X axis: Parallel (along an axis, on a
// rotary part around A and optionally as a helix), Crosswise (one pass along each axis) and
// Block (a rectangular spiral).

#include "dialogs/operation/widget_strategy_bases.h"

class QButtonGroup;

class WidgetOperationStrategyParallel : public WidgetBaseOperationStrategySquareParallel {
    Q_OBJECT

public:
    explicit WidgetOperationStrategyParallel(DlgOperationStrategyPage* page);

    void setupControls() override;
    void setDefaults() override;
    void connectSignals() override;
    void updateControls() override;
    bool showWarnings() override;

    bool isAlongY() const;
    bool isAlongX() const { return !isAlongY(); }
    bool isHelixAllowed() const;
    bool usesHelix() const;

    RadioButton* radioDirectionAlongX = nullptr;
    RadioButton* radioDirectionAlongXRev = nullptr;
    RadioButton* radioDirectionAlongY = nullptr;
    RadioButton* radioDirectionAlongYRev = nullptr;
    CheckBox* checkHelix = nullptr;

public slots:
    void onRadioChangeStrategyDirection();
    void onCheckUseHelix();

private:
    void updateParallelAngleControls();
    void updateHelixCheck();

    Label* m_helixPicture = nullptr;
};

class WidgetOperationStrategyCrosswise : public WidgetBaseOperationStrategySquareParallel {
    Q_OBJECT

public:
    explicit WidgetOperationStrategyCrosswise(DlgOperationStrategyPage* page);

    void setupControls() override;
    int strategyType() const override { return 4; }

    RadioGroup* orderGroup() const { return m_order; }

private:
    RadioGroup* m_order;
};

class WidgetOperationStrategyBlock : public WidgetBaseOperationStrategySquareParallel {
    Q_OBJECT

public:
    explicit WidgetOperationStrategyBlock(DlgOperationStrategyPage* page);

    void setupControls() override;
};
