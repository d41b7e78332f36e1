#pragma once
// The square strategy widgets without an angle: Offset (toolpaths following the area's
// outline), Waterline (contours at fixed Z steps) and Contour only (one pass at an offset).

#include "dialogs/operation/widget_strategy_bases.h"

class WidgetOperationStrategyOffset : public WidgetBaseOperationStrategySquare {
    Q_OBJECT

public:
    explicit WidgetOperationStrategyOffset(DlgOperationStrategyPage* page);

    void setupControls() override;
    void updateControls() override;

    CheckBox* checkSmoothTransitions = nullptr;
    CheckBox* checkFillGaps = nullptr;
};

class WidgetOperationStrategyWaterline : public WidgetBaseOperationStrategySquare {
    Q_OBJECT

public:
    explicit WidgetOperationStrategyWaterline(DlgOperationStrategyPage* page);

    void setupControls() override;
    bool showWarnings() override;
    // The roughing layers do not fall on the waterlines of distance (mm).
    bool isLayerHeightMismatch(double distance) const;

    LineEditDoubleDistance* editWaterlineDistance = nullptr;
    CheckBox* checkFillHorPlanes = nullptr;
    CheckBox* checkFillUseGeoZ = nullptr;
};

class WidgetOperationStrategyContourOnly : public WidgetBaseOperationStrategySquare {
    Q_OBJECT

public:
    explicit WidgetOperationStrategyContourOnly(DlgOperationStrategyPage* page);

    void setupControls() override;
    void connectSignals() override;
    int strategyType() const override { return 9; }
    double offset() const;

    LineEditDoubleDistance* editOffset = nullptr;
    QCheckBox* checkIgnoreEnclosed = nullptr;

public slots:
    void onEditOffset();
};
