#include "dialogs/operation/widget_strategy_round.h"

#include "dialogs/operation/dlg_operation_strategy_page.h"
#include "dialogs/operation/strategy_form.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/push_buttons.h"
#include "ui/toolkit/radio_group.h"

#include "drivers/cutter.h"
#include "model/operation/operation.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

using kelvora::Operation;

namespace {

struct RoundFormTr {
    Q_DECLARE_TR_FUNCTIONS(WidgetBaseOperationStrategyRound)
};

// The centre block below the upper rows: method buttons, X and Y, "Set..." and the translated
// coordinates box.
void buildCentreBlock(WidgetBaseOperationStrategyRound* widget, QGridLayout* grid, int row, CheckBox* machineCorners)
{
    auto* heading = new QLabel(RoundFormTr::tr("Center"), widget);
    grid->addWidget(heading, row++, 0, 1, 4);
    WidgetBaseOperationStrategyRound::CentreControls c;
    c.machineCorners = machineCorners;
    c.centreButtons = new QButtonGroup(widget);
    c.centreButtons->setObjectName(QStringLiteral("radioGroupCentre"));
    c.ofPart = new QRadioButton(RoundFormTr::tr("Of part"), widget);
    c.ofPart->setObjectName(QStringLiteral("radioCentrePart"));
    c.ofOperation = new QRadioButton(RoundFormTr::tr("Of operation"), widget);
    c.ofOperation->setObjectName(QStringLiteral("radioCentreOperation"));
    c.custom = new RadioButton(RoundFormTr::tr("Custom"), widget);
    c.custom->setObjectName(QStringLiteral("radioCentreCustom"));
    c.labelX = new QLabel(QStringLiteral("X"), widget);
    c.editX = new LineEditDoubleDistance(widget);
    c.editX->setObjectName(QStringLiteral("editCentreX"));
    c.unitX = new LabelDistanceUnit(widget);
    c.labelY = new QLabel(QStringLiteral("Y"), widget);
    c.editY = new LineEditDoubleDistance(widget);
    c.editY->setObjectName(QStringLiteral("editCentreY"));
    c.unitY = new LabelDistanceUnit(widget);
    c.setCentre = new PushButtonSmall(RoundFormTr::tr("Set..."), widget);
    c.translated = new QCheckBox(RoundFormTr::tr("Display translated coordinates"), widget);
    c.translated->setObjectName(QStringLiteral("checkTranslatedCentre"));
    auto* block = new QGridLayout;
    block->addWidget(c.ofPart, 0, 0);
    block->addWidget(c.labelX, 0, 1);
    block->addWidget(c.editX, 0, 2);
    block->addWidget(c.unitX, 0, 3);
    block->addWidget(c.ofOperation, 1, 0);
    block->addWidget(c.labelY, 1, 1);
    block->addWidget(c.editY, 1, 2);
    block->addWidget(c.unitY, 1, 3);
    block->addWidget(c.custom, 2, 0);
    block->addWidget(c.setCentre, 2, 2);
    block->addWidget(c.translated, 3, 0, 1, 4);
    block->setColumnStretch(4, 1);
    grid->addLayout(block, row, 0, 1, 5);
    widget->setupCentreControls(c);
}

} // namespace

// ---- Circular ----

WidgetOperationStrategyCircular::WidgetOperationStrategyCircular(DlgOperationStrategyPage* page)
    : WidgetBaseOperationStrategyRound(Operation::Circular, page)
{
    build();
}

void WidgetOperationStrategyCircular::setupControls()
{
    CheckBox* corners = nullptr;
    QGridLayout* grid = buildDirectionRows(tr("Detail settings, circular"),
                                           {{kelvora::CircularOutsideIn, tr("Outside - in"), "radioDirectionOutsideIn",
                                             ":/gfx/oper/strategy_circular_direction_outside_in.svg"},
                                            {kelvora::CircularInsideOut, tr("Inside - out"), "radioDirectionInsideOut",
                                             ":/gfx/oper/strategy_circular_direction_inside_out.svg"}},
                                           corners);
    checkSpiral = new CheckBox(this);
    checkSpiral->setText(tr("Spiral"));
    checkSpiral->setObjectName(QStringLiteral("checkSpiral"));
    grid->addWidget(checkSpiral, 3, 0, 1, 3);
    buildCentreBlock(this, grid, 4, corners);
    grid->addWidget(addPicture(checkSpiral, QStringLiteral(":/gfx/oper/strategy_circular_spiral.svg")), 3, 3);
    m_fields.bind(checkSpiral, &Operation::circularSpiral, &Operation::setCircularSpiral, false);
}

void WidgetOperationStrategyCircular::updateControls()
{
    WidgetBaseOperationStrategyRound::updateControls();
    updateSpiralCheck();
}

void WidgetOperationStrategyCircular::updateSpiralCheck()
{
    const kelvora::Cutter* c = page()->currentCutter();
    if (page()->isBitmapOperation() && c && c->isLaser()) {
        if (!checkSpiral->isChecked())
            checkSpiral->setValue(true);
        checkSpiral->setEnabled(false);
    } else {
        checkSpiral->setEnabled(true);
    }
}

bool WidgetOperationStrategyCircular::isSpiralChecked() const
{
    return checkSpiral->isChecked();
}

// ---- Radial ----

WidgetOperationStrategyRadial::WidgetOperationStrategyRadial(DlgOperationStrategyPage* page)
    : WidgetBaseOperationStrategyRound(Operation::Radial, page)
{
    build();
}

void WidgetOperationStrategyRadial::setupControls()
{
    CheckBox* corners = nullptr;
    QGridLayout* grid =
        buildDirectionRows(tr("Detail settings, radial"),
                           {{kelvora::RadialClockwise, tr("Clockwise"), "radioDirectionClockwise",
                             ":/gfx/oper/strategy_radial_direction_cw.svg"},
                            {kelvora::RadialCounterClockwise, tr("Counterclockwise"), "radioDirectionCounterclockwise",
                             ":/gfx/oper/strategy_radial_direction_ccw.svg"}},
                           corners);
    buildCentreBlock(this, grid, 3, corners);
}
