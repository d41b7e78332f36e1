/*
 * Builds the settings forms of the offset, waterline and contour only strategies and ties their
 * controls to the values of the operation. Each constructor calls build(), which leads to the
 * widget's own setupControls(): that lays out the grid, hands the refinement controls to the
 * square base and binds the other values in m_fields, through which the base loads, stores and
 * resets them. Cutter, layer and border data are not kept here but asked from the page at the
 * moment they are needed. Waterline adds a comparison with the roughing layers before an apply,
 * and contour only tells the page when its offset is edited.
 */
#include "dialogs/operation/widget_strategy_offset.h"

#include "dialogs/operation/dlg_operation_strategy_page.h"
#include "dialogs/operation/strategy_form.h"
#include "dialogs/operation/waterline_layer_check.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <cfloat>

using kelvora::Operation;

namespace {

// Without active preferences this answers false, so the metric default and tolerance are used.
bool isInch()
{
    const kelvora::Preferences* preferences = kelvora::activePreferences();
    return preferences && preferences->isInch();
}

} // namespace

// ---- Offset ----

WidgetOperationStrategyOffset::WidgetOperationStrategyOffset(DlgOperationStrategyPage* page)
    : WidgetBaseOperationStrategySquare(Operation::Offset, page)
{
    // The build starts here and not in a base constructor, because a virtual call made there would
    // not reach this class's setupControls(). The member initialisers of the control pointers have
    // already run by now, so they cannot overwrite what the build assigns.
    build();
}

void WidgetOperationStrategyOffset::setupControls()
{
    QGridLayout* grid = strategyform::groupGrid(this, tr("Detail settings, offset"));
    auto* buttons = new QButtonGroup(this);
    buttons->setObjectName(QStringLiteral("radioGroupDirection"));
    addDirections(grid, 0, buttons,
                  {{kelvora::OffsetOutsideIn, tr("Outside - in"), "radioDirectionOutsideIn",
                    ":/gfx/oper/strategy_offset_direction_outside_in.svg"},
                   {kelvora::OffsetInsideOut, tr("Inside - out"), "radioDirectionInsideOut",
                    ":/gfx/oper/strategy_offset_direction_inside_out.svg"}});
    checkSmoothTransitions = new CheckBox(this);
    checkSmoothTransitions->setText(tr("Smooth toolpath transitions"));
    checkSmoothTransitions->setObjectName(QStringLiteral("checkSmoothTransitions"));
    checkFillGaps = new CheckBox(this);
    checkFillGaps->setText(tr("Fill gaps"));
    checkFillGaps->setObjectName(QStringLiteral("checkFillGaps"));
    // The two directions fill rows 0 and 1, so the check boxes start at 2; another direction would
    // need a higher start.
    int row = 2;
    // Only the first pair spells out its type: it fixes the element type of the list, so that the
    // second pair converts its CheckBox pointer to QAbstractButton too.
    for (auto [button, picture] :
         {std::pair<QAbstractButton*, QString>{checkSmoothTransitions,
                                               QStringLiteral(":/gfx/oper/strategy_offset_smooth_transitions.svg")},
          {checkFillGaps, QStringLiteral(":/gfx/oper/strategy_offset_fill_gaps.svg")}}) {
        grid->addWidget(button, row, 0, 1, 3);
        // The row advances only here, after the button has been placed, so a button and its
        // picture share a row: smooth transitions get row 2, gaps row 3.
        grid->addWidget(addPicture(button, picture), row++, 3);
    }
    CheckBox* box = nullptr;
    QPushButton* settings = nullptr;
    strategyform::addRefinementRow(grid, this, box, settings);
    setupSubsamplingControls(box, settings);
    // The buttons carry the enum values as ids, so the checked id names the direction itself and
    // does not depend on the order of the rows.
    strategyGroup()->setButtonGroup(buttons);
    m_fields.bind(checkFillGaps, &Operation::operationFillGaps, &Operation::setOperationFillGaps, false)
        .bind(checkSmoothTransitions, &Operation::offsetSmoothTransitions, &Operation::setOffsetSmoothTransitions,
              false);
}

void WidgetOperationStrategyOffset::updateControls()
{
    WidgetBaseOperationStrategySquare::updateControls();
    const kelvora::Cutter* c = page()->currentCutter();
    // Only a laser disables the box; without a cutter it stays enabled. The check mark is left as
    // it is, so the choice is still there when another cutter is selected.
    checkSmoothTransitions->setEnabled(!(c && c->isLaser()));
}

// ---- Waterline ----

WidgetOperationStrategyWaterline::WidgetOperationStrategyWaterline(DlgOperationStrategyPage* page)
    : WidgetBaseOperationStrategySquare(Operation::Waterline, page)
{
    build();
}

void WidgetOperationStrategyWaterline::setupControls()
{
    QGridLayout* grid = strategyform::groupGrid(this, tr("Detail settings, waterline"));
    auto* label = new QLabel(tr("Waterline distance (Z)"), this);
    editWaterlineDistance = new LineEditDoubleDistance(this);
    editWaterlineDistance->setObjectName(QStringLiteral("editWaterlineDistance"));
    auto* unit = new LabelDistanceUnit(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(editWaterlineDistance, 0, 1);
    grid->addWidget(unit, 0, 2);
    auto* buttons = new QButtonGroup(this);
    buttons->setObjectName(QStringLiteral("radioGroupDirection"));
    // The distance takes row 0 and the directions rows 1 and 2; the fixed rows 3 and 4 further
    // down rely on exactly two directions here.
    addDirections(grid, 1, buttons,
                  {{kelvora::WaterlineTopDown, tr("Top to bottom"), "radioDirectionTopDown",
                    ":/gfx/oper/strategy_waterline_direction_top_bottom.svg"},
                   {kelvora::WaterlineBottomUp, tr("Bottom to top"), "radioDirectionBottomUp",
                    ":/gfx/oper/strategy_waterline_direction_bottom_top.svg"}});
    checkFillHorPlanes = new CheckBox(this);
    checkFillHorPlanes->setText(tr("Fill gaps"));
    checkFillHorPlanes->setObjectName(QStringLiteral("checkFillHorPlanes"));
    checkFillUseGeoZ = new CheckBox(this);
    checkFillUseGeoZ->setText(tr("Use geometry Z"));
    checkFillUseGeoZ->setObjectName(QStringLiteral("checkFillUseGeoZ"));
    grid->addWidget(checkFillHorPlanes, 3, 0, 1, 3);
    grid->addWidget(addPicture(checkFillHorPlanes, QStringLiteral(":/gfx/oper/strategy_waterline_fill_gaps.svg")), 3,
                    3);
    // The spacing shows that the geometry Z box belongs to the fill box above it. The layout is
    // created without a parent; addLayout() makes the grid its owner.
    auto* indented = new QHBoxLayout;
    indented->addSpacing(20);
    indented->addWidget(checkFillUseGeoZ);
    grid->addLayout(indented, 4, 0, 1, 3);
    CheckBox* box = nullptr;
    QPushButton* settings = nullptr;
    strategyform::addRefinementRow(grid, this, box, settings);
    setupSubsamplingControls(box, settings);
    strategyGroup()->setButtonGroup(buttons);
    checkFillHorPlanes->addDependentControl(checkFillUseGeoZ);
    editWaterlineDistance->setRange(0.0, DBL_MAX, false, true);
    editWaterlineDistance->takeLabelText(label);
    // The default distance is given as a function, so the unit is looked up when the default is
    // needed and not frozen when the form is built. The two check boxes have plain constants.
    m_fields
        .bind(checkFillHorPlanes, &Operation::waterlineFillHorizontal, &Operation::setWaterlineFillHorizontal, false)
        .bind(checkFillUseGeoZ, &Operation::waterlineFillHorizontalUseGeometryZ,
              &Operation::setWaterlineFillHorizontalUseGeometryZ, false)
        .bind(editWaterlineDistance, &Operation::waterlineDistance, &Operation::setWaterlineDistance,
              [this]() { return Operation::defaultWaterlineDistance(isInch()); });
}

// Tests the distance passed in, so the page's unsaved entry can be judged without storing it
// first.
bool WidgetOperationStrategyWaterline::isLayerHeightMismatch(double distance) const
{
    const kelvora::Cutter* c = page()->currentCutter();
    // The depth is the height of the area plus the skin. A ball nose cutter under border method 1
    // goes deeper by its ball height: with height 10, skin 0.5 and ball height 3 the depth is
    // 13.5, otherwise 10.5. The null check on the cutter must stay first, as ballHeight() is given
    // the same pointer.
    double depth = page()->currentArea().heightZ() + page()->currentSkin();
    if (c && c->isBallNose() && page()->currentBorderMethod() == 1)
        depth += operation()->ballHeight(c);
    // Current and stored values go in as pairs: the layer height from the page beside the one in
    // the operation, then the distance under test beside the operation's. Swapping the members of
    // a pair would compile unnoticed, since they are passed as plain numbers.
    return waterline::isLayerHeightMismatch(page()->currentLayerHeight(), operation()->roughingLayerHeight(), depth,
                                            distance, operation()->waterlineDistance(), isInch());
}

// Informs but does not block: the answer is true even after the message, so the apply goes on. The
// layers are compared only while the page has them switched on. In the terms of the message, a
// layer height of 3 and a distance of 2 would give waterlines 1.5 apart, half a layer.
bool WidgetOperationStrategyWaterline::showWarnings()
{
    if (page()->isUseLayersChecked() && isLayerHeightMismatch(editWaterlineDistance->value()))
        Messenger::warning(this,
                           tr("The Waterline distance (Tab Strategy) and the Layer height (Tab Roughing) should "
                              "match:\neach roughing layer needs to be on the same level as a waterline.\n\nThe "
                              "current values do not match.\n\nSo the Waterline distance will be rounded downwards, "
                              "to the nearest factor of the Layer height (so to 1/1, 1/2, 1/3 etc.)."),
                           Txt::getOperationParameterWarningCaption());
    return true;
}

// ---- Contour only ----

WidgetOperationStrategyContourOnly::WidgetOperationStrategyContourOnly(DlgOperationStrategyPage* page)
    : WidgetBaseOperationStrategySquare(Operation::Contour, page)
{
    build();
}

// There is no direction to choose, so strategyGroup() gets no buttons here; strategyType() is
// overridden with a constant instead of depending on a checked button.
void WidgetOperationStrategyContourOnly::setupControls()
{
    QGridLayout* grid = strategyform::groupGrid(this, tr("Detail settings, contour only"));
    auto* label = new QLabel(tr("Offset"), this);
    editOffset = new LineEditDoubleDistance(this);
    editOffset->setObjectName(QStringLiteral("editOffset"));
    auto* unit = new LabelDistanceUnit(this);
    checkIgnoreEnclosed = new QCheckBox(tr("Ignore enclosed contours"), this);
    checkIgnoreEnclosed->setObjectName(QStringLiteral("checkIgnoreEnclosed"));
    grid->addWidget(label, 0, 0);
    grid->addWidget(editOffset, 0, 1);
    grid->addWidget(unit, 0, 2);
    grid->addWidget(checkIgnoreEnclosed, 1, 0, 1, 3);
    CheckBox* box = nullptr;
    QPushButton* settings = nullptr;
    strategyform::addRefinementRow(grid, this, box, settings);
    setupSubsamplingControls(box, settings);
    // The lower limit is also the default bound below, so 0.0 has to remain a valid entry.
    editOffset->setRange(0.0, DBL_MAX, true, true);
    editOffset->takeLabelText(label);
    m_fields
        .bind(checkIgnoreEnclosed, &Operation::contourOnlyIgnoreEnclosed, &Operation::setContourOnlyIgnoreEnclosed,
              false)
        .bind(editOffset, &Operation::contourOffset, &Operation::setContourOffset, 0.0);
}

void WidgetOperationStrategyContourOnly::connectSignals()
{
    // The base connects the controls it was handed in setupControls(), so this call has to stay
    // when signals are added here.
    WidgetBaseOperationStrategySquare::connectSignals();
    connect(editOffset, &LineEditDouble::valueEdited, this, &WidgetOperationStrategyContourOnly::onEditOffset);
}

// The value in the edit, which can differ from the operation's contourOffset() until the fields
// are stored.
double WidgetOperationStrategyContourOnly::offset() const
{
    return editOffset->value();
}

// The page's precision and borders are brought up to date on each edit, without waiting for a
// store.
void WidgetOperationStrategyContourOnly::onEditOffset()
{
    page()->updatePrecisionAndBorders();
}
