#pragma once
// The controller behind the set-graphically dialog of a segment: the part's material block or
// an operation's machining area. It holds the box being edited, applies the rectangles the
// segment tools draw, move or resize and the limits typed in the dialog, and writes the result
// into the block or area the caller gave it when the dialog applies.

#include "views/edit/edit_base_control.h"
#include "views/edit/edit_segment.h"

#include <memory>

class DlgEditSegment;

namespace kelvora {

class MaterialBlock;
class OperationBase;
class OperationArea;

class EditSegmentControl final : public EditBaseControl {
    Q_OBJECT

public:
    // The part's material block; block is a copy the caller reads back on OK. In multiSidedMode
    // the block's minimum radius stays as given.
    EditSegmentControl(MaterialBlock* block, const Box3D& cadBounds, Part* part, bool multiSidedMode);
    // An operation's machining area (a copy the caller reads back on OK) within partBlock.
    EditSegmentControl(OperationArea* area, const MaterialBlock& partBlock, Part* part, OperationBase* operation);
    ~EditSegmentControl() override;

    // QDialog::Accepted when the dialog was accepted.
    int exec(QWidget* parent);
    DlgEditSegment* dialog() const { return m_dialog.get(); }

    bool isOperationArea() const { return m_kind == EditOperationArea; }
    bool isBitmapOperation() const { return m_isBitmapOperation; }
    // The area's operation; null for a block.
    OperationBase* operation() const { return m_operation; }
    bool isCylindrical() const { return m_cylindrical; }
    bool isMultiSidedMode() const { return m_multiSidedMode; }
    // Radius and angle take the place of Y and Z: a cylinder, unless the block is box-defined.
    bool usesRadiusAndAngle() const;
    bool radiusInSideView() const;
    bool radiusInTopView() const;
    bool radiusAsZ() const;
    bool boxCylinderBlock() const;
    // The tools' view of the editor: which handles the resize tool offers and how far it may go.
    bool usesRadialHandles() const { return radiusInSideView(); }
    bool usesAxialHandlesOnly() const { return radiusInTopView(); }
    bool isLowerLimitLocked() const { return m_multiSidedMode; }
    bool isAsymmetricBoxCylinderBlock() const { return m_asymmetricBoxCylinder; }
    bool showsParentRadius() const { return m_cylindrical && isOperationArea(); }
    // An area's angles may leave -360 to 360 only when the machine allows it; a block has none.
    bool aValuesMayExceed360() const;
    double worldPerPixel() const { return screenMapping().unitsPerPixel; }

    const EditSegment& segment() const { return m_segment; }
    const EditSegment& limits() const { return m_limits; }
    const QRect& screenRect() const { return m_screenRect; }
    // A tool puts back the outline it kept before a step the limits refused.
    void restoreScreenRect(const QRect& rect) { m_screenRect = rect; }
    const SegmentSideView& sideView() const { return m_sideView; }

    // A pixel rectangle from a tool and how the segment takes it; see EditSegment.
    struct ToolRect {
        QRect rect{};               // device pixels
        SegmentRectEdges edges{};   // the edges taken; all four: the rectangle defines the segment
        bool includeAxis = false;   // an asymmetric cylinder block drawn anew keeps the axis inside
        bool beepOnFailure = false; // clamp an area into its limits, beep when it misses them;
                                    // off: an area must lie inside its limits
    };
    // False when refused.
    bool applyScreenRect(const ToolRect& toolRect);
    bool applyRadiusAngle(double minR, double maxR, double minA, double maxA, bool useMinR, bool useMaxR, bool useMinA,
                          bool useMaxA);
    void updateScreenGeometry();
    // The lines the view shows of the segment, in device pixels; none while the dialog's fields
    // hold invalid values.
    std::vector<std::pair<QPoint, QPoint>> segmentLines() const;

    void writeToBlock(MaterialBlock* block) const;
    void writeToArea(OperationArea* area) const;

public slots:
    void onButtonResize(bool checked);
    void onButtonDraw(bool checked);
    void onButtonMove(bool checked);
    // A typed limit is kept even when it breaks the order; the view follows once it does not.
    void onChangeEditMin(double value, double* pMinValue, double maxValue, bool allowSame);
    void onChangeEditMax(double value, double* pMaxValue, double minValue, bool allowSame);
    void onChangeEditMinX(double value);
    void onChangeEditMinY(double value);
    void onChangeEditMinZ(double value);
    void onChangeEditMinR(double value);
    void onChangeEditMinA(double value);
    void onChangeEditMaxX(double value);
    void onChangeEditMaxY(double value);
    void onChangeEditMaxZ(double value);
    void onChangeEditMaxR(double value);
    void onChangeEditMaxA(double value);
    void onApply();

protected:
    void setCoordinateOffset(double x, double y, double z) override;
    void showItemsVisible() override;
    void drawOverlay() override;

private:
    void load(const QString& group);
    EditSegmentRules rules() const;
    void readBlock(const MaterialBlock& block);
    void readArea(const OperationArea& area);
    // A cylinder's own rules for one typed value: through a copy of the block or area.
    void applyCylinderValue(void (*set)(MaterialBlock&, double), void (*setArea)(OperationArea&, double), double value);
    void normalise();
    void showSegmentInDialog();
    void repaintView();

    int m_kind = EditPartSegment;
    bool m_isBitmapOperation = false;
    bool m_cylindrical = false;
    bool m_asymmetricBoxCylinder = false;
    bool m_multiSidedMode = false;
    EditSegment m_segment = EditSegment::empty();
    EditSegment m_limits = EditSegment::empty();
    QRect m_screenRect;
    SegmentSideView m_sideView;
    std::unique_ptr<MaterialBlock> m_block; // part segment: the block edited; area: the part's block
    MaterialBlock* m_targetBlock = nullptr;
    OperationArea* m_targetArea = nullptr;
    std::unique_ptr<DlgEditSegment> m_dialog;
    OperationBase* m_operation = nullptr;
    QString m_group;
};

// The material block's editor for the part dialog's "Set graphically..." button.
bool editMaterialBlockGraphically(QWidget* parent, Part& part, MaterialBlock& block, bool& showTranslated);
// The machining area's editor for the operation dialog's "Set graphically..." button.
bool editOperationAreaGraphically(QWidget* parent, Part& part, OperationBase& operation, OperationArea& area,
                                  bool& showTranslated);

} // namespace kelvora
