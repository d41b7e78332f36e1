/*
 * Offers eight strategy families as radio buttons with pictures and keeps one detail widget per
 * family in a stack. The family number is at once the button id, the page id and the index into
 * m_widgets, so a single number selects all three. Loading goes through the functions hooked in
 * bindFields, a click through onRadioChangeStrategy and a new cutter through cutterChanged.
 * Checks, warnings and storing are passed to the widget of the checked family. The query methods
 * answer from the controls as they stand, not from the stored operation.
 */
#include "dialogs/operation/dlg_operation_strategy_page.h"

#include "dialogs/operation/dlg_operation.h"
#include "dialogs/operation/widget_strategy_offset.h"
#include "dialogs/operation/widget_strategy_parallel.h"
#include "dialogs/operation/widget_strategy_round.h"

#include "ui/toolkit/combo_box_choices.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/stacked_widget.h"

#include "drivers/cutter.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QVBoxLayout>

#include <cmath>

using kelvora::Operation;

namespace {

// True for every number but the two round families, -1 included, so a caller that may hold no
// selection tests the range first. It guards the casts to WidgetBaseOperationStrategySquare.
bool isSquareFamily(int family)
{
    return family != Operation::Circular && family != Operation::Radial;
}

} // namespace

DlgOperationStrategyPage::DlgOperationStrategyPage(DlgOperation* dialog)
    : DlgOperationPropertyPage(dialog), m_group(new RadioGroup(this))
{
    setWindowTitle(tr("Strategy"));
    setHelpTopic(QStringLiteral("#hidd_parameters_geometry_operation_strategy"));
    setupControls();
    loadData();
    // Connected last, so that filling the controls does not run onRadioChangeStrategy and its
    // resetSubsampling, which would act on values just loaded.
    connectSignals();
}

void DlgOperationStrategyPage::setupControls()
{
    auto* top = new QVBoxLayout(this);
    auto* main = new QGroupBox(tr("Main"), this);
    auto* grid = new QGridLayout(main);
    m_buttons = new QButtonGroup(this);
    m_buttons->setObjectName(QStringLiteral("radioGroupStrategy"));
    // In the order of the strategy combo, whose pictures they share.
    const struct {
        const char* name;
        QString text;
    } families[8] = {
        {"Parallel", tr("Parallel")},   {"Crosswise", tr("Crosswise")},
        {"Block", tr("Block")},         {"Circular", tr("Circular")},
        {"Radial", tr("Radial")},       {"Offset", tr("Offset")},
        {"Waterline", tr("Waterline")}, {"ContourOnly", tr("Contour only")},
    };
    // A family's position in the table above becomes its button id, while the widgets are placed
    // by the Operation constants, so the two orders have to agree or a button would open another
    // family's page.
    std::array<Label*, 8> pictures{};
    for (int i = 0; i < 8; ++i) {
        auto* radio = new RadioButton(families[i].text, main);
        radio->setObjectName(QStringLiteral("radioStrategy") + families[i].name);
        auto* picture = new Label(main);
        picture->setObjectName(QStringLiteral("imgStrategy") + families[i].name);
        picture->setPixmap(QIcon(ComboBoxStrategy::iconPath(i)).pixmap(56, 40));
        // Four families to a row, each taking two grid rows, picture over button. Offset, i = 5,
        // gets column 2 and row 2, so its button is in row 3.
        const int column = (i % 4) * 2;
        const int row = (i / 4) * 2;
        grid->addWidget(picture, row, column, Qt::AlignCenter);
        grid->addWidget(radio, row + 1, column, Qt::AlignCenter);
        m_radios[std::size_t(i)] = radio;
        pictures[std::size_t(i)] = picture;
    }
    top->addWidget(main);
    stackDetails = new StackedWidget(this);
    stackDetails->setObjectName(QStringLiteral("stackDetails"));
    top->addWidget(stackDetails, 1);

    // Built in family order; the pages after this one do not exist yet.
    m_widgets[Operation::Parallel] = new WidgetOperationStrategyParallel(this);
    m_widgets[Operation::Crosswise] = new WidgetOperationStrategyCrosswise(this);
    m_widgets[Operation::Block] = new WidgetOperationStrategyBlock(this);
    m_widgets[Operation::Circular] = new WidgetOperationStrategyCircular(this);
    m_widgets[Operation::Radial] = new WidgetOperationStrategyRadial(this);
    m_widgets[Operation::Offset] = new WidgetOperationStrategyOffset(this);
    m_widgets[Operation::Waterline] = new WidgetOperationStrategyWaterline(this);
    m_widgets[Operation::Contour] = new WidgetOperationStrategyContourOnly(this);
    for (int i = 0; i < 8; ++i) {
        stackDetails->addPage(m_widgets[std::size_t(i)], i);
        m_buttons->addButton(m_radios[std::size_t(i)], i);
    }
    m_group->setButtonGroup(m_buttons);
    for (int i = 0; i < 8; ++i)
        m_radios[std::size_t(i)]->addLabel(pictures[std::size_t(i)]);
    updateControls();
    bindFields();
}

void DlgOperationStrategyPage::bindFields()
{
    // The family shown, and the fields of each family's widget: every widget loads itself as it
    // is built and resets with the page; only the shown family is stored, as the operation's
    // strategy with its variant.
    std::vector<QObject*> widgets = {m_group};
    for (WidgetBaseOperationStrategy* w : m_widgets) {
        widgets.push_back(w->strategyGroup());
        const std::vector<QObject*> own = w->fields().widgets();
        widgets.insert(widgets.end(), own.begin(), own.end());
    }
    m_fields.hook(
        std::move(widgets), tr("Strategy"),
        [this](const Operation& op) {
            int family = op.mainStrategy();
            // Contour only is not offered with inverse milling, see updateControls, so an
            // operation that still holds it is shown as Parallel instead of with a disabled button
            // checked.
            if (family == Operation::Contour && part()->geometrySettings().inverseMilling())
                family = Operation::Parallel;
            showStrategy(family);
        },
        [this](Operation& op) { storeStrategy(op); },
        [this]() {
            showStrategy(Operation::Parallel);
            for (WidgetBaseOperationStrategy* w : m_widgets)
                w->setDefaults();
        });
}

void DlgOperationStrategyPage::connectSignals()
{
    connect(m_group, &RadioGroup::buttonChecked, this, &DlgOperationStrategyPage::onRadioChangeStrategy);
}

void DlgOperationStrategyPage::showStrategy(int family)
{
    m_group->setCheckedId(family, false);
    stackDetails->setCurrentId(m_group->checkedId());
}

// Null when no valid family is checked. The checks below then pass and storeStrategy leaves the
// operation as it is.
WidgetBaseOperationStrategy* DlgOperationStrategyPage::currentWidget() const
{
    const int family = m_group->checkedId();
    return family >= 0 && family < 8 ? m_widgets[std::size_t(family)] : nullptr;
}

void DlgOperationStrategyPage::updateControls()
{
    const kelvora::Cutter* c = currentCutter();
    const bool special = c && c->isSpecial();
    const bool specialNonLaser = c && c->isSpecialNonLaser();
    const bool laser = c && c->isLaser();
    const bool tilt = part()->useTiltOption();
    const bool rotary = part()->useRotationAxis();
    const bool inverse = part()->geometrySettings().inverseMilling();
    const bool round = !specialNonLaser && !rotary && !tilt;
    // Indexed by family. Parallel stays enabled in every case, which makes it usable as the
    // fallback in cutterChanged. With a rotation axis in use, an ordinary cutter, no tilt and no
    // inverse milling, round is false: Circular and Radial are off and the other six on.
    const bool enabled[8] = {
        true,
        !specialNonLaser,
        !special,
        round,
        round && !laser,
        !special && !tilt,
        !special && !tilt,
        !special && !tilt && !inverse,
    };
    for (int i = 0; i < 8; ++i)
        m_radios[std::size_t(i)]->setEnabled(enabled[i]);
}

void DlgOperationStrategyPage::onRadioChangeStrategy(int family)
{
    stackDetails->setCurrentId(family);
    if (isSquareFamily(family))
        static_cast<WidgetBaseOperationStrategySquare*>(m_widgets[std::size_t(family)])->resetSubsampling();
    updatePrecisionAndBorders();
    updateDirectionOptions();
    updateBorderControls();
    if (WidgetBaseOperationStrategy* w = currentWidget())
        w->refresh();
}

// Moves the selection to Parallel when the new cutter rules out the checked family. A special
// cutter other than a laser leaves Parallel alone; a laser on a bitmap operation also keeps
// Crosswise and Circular. Radial with such a laser therefore becomes Parallel, while Circular
// stays.
void DlgOperationStrategyPage::cutterChanged()
{
    const kelvora::Cutter* c = currentCutter();
    const int family = m_group->checkedId();
    if (c && c->isSpecialNonLaser() && family != Operation::Parallel)
        showStrategy(Operation::Parallel);
    else if (isBitmapOperation() && c && c->isLaser() && family != Operation::Parallel && family != Operation::Crosswise
             && family != Operation::Circular)
        showStrategy(Operation::Parallel);
    updateControls();
    if (WidgetBaseOperationStrategy* w = currentWidget())
        w->refresh();
}

bool DlgOperationStrategyPage::checkValues(bool showMessage, bool /*onTabChange*/)
{
    // Only the shown widget is asked, so a bad value on a hidden family's page does not fail the
    // check; with no family checked the values count as valid.
    WidgetBaseOperationStrategy* w = currentWidget();
    return !w || w->checkValues(showMessage);
}

bool DlgOperationStrategyPage::showWarnings()
{
    WidgetBaseOperationStrategy* w = currentWidget();
    return !w || w->showWarnings();
}

void DlgOperationStrategyPage::storeStrategy(Operation& op)
{
    WidgetBaseOperationStrategy* w = currentWidget();
    if (!w)
        return;
    // A widget without a checked variant stands for its family's default, never for -1.
    int type = w->strategyType();
    if (type < 0)
        type = kelvora::toStrategyType(static_cast<Operation::MainStrategyType>(w->mainStrategyType()));
    op.setStrategy(static_cast<kelvora::StrategyType>(type));
    w->store(false);
}

bool DlgOperationStrategyPage::checkAfterStore()
{
    WidgetBaseOperationStrategy* w = currentWidget();
    return !w || w->checkAfterStore();
}

int DlgOperationStrategyPage::currentStrategyType() const
{
    // Can be negative while the widget has no variant checked. storeStrategy replaces that by the
    // family's default, whereas the queries below compare it with named variants and simply find
    // no match.
    WidgetBaseOperationStrategy* w = currentWidget();
    return w ? w->strategyType() : 0;
}

int DlgOperationStrategyPage::checkedMainStrategy() const
{
    return m_group->checkedId();
}

int DlgOperationStrategyPage::currentSubsampling() const
{
    const int family = m_group->checkedId();
    // The range test comes first because isSquareFamily is true for -1, which would then index the
    // array. Round families and no selection count as 1.
    if (family < 0 || !isSquareFamily(family))
        return 1;
    return static_cast<WidgetBaseOperationStrategySquare*>(m_widgets[std::size_t(family)])->subsampling();
}

double DlgOperationStrategyPage::currentParallelAngle() const
{
    const int family = m_group->checkedId();
    // Only these three families are asked for an angle, and the cast below depends on this test.
    if (family != Operation::Parallel && family != Operation::Crosswise && family != Operation::Block)
        return 0.0;
    // Exact, as the operation stores it: the borders shown must be the ones calculated.
    const auto* w = static_cast<WidgetBaseOperationStrategySquareParallel*>(m_widgets[std::size_t(family)]);
    return w->parallelAngle();
}

double DlgOperationStrategyPage::currentContourOffset() const
{
    return m_group->checkedId() == Operation::Contour ? contourWidget()->offset() : 0.0;
}

bool DlgOperationStrategyPage::isRoundStrategySelected() const
{
    const int family = m_group->checkedId();
    return family == Operation::Circular || family == Operation::Radial;
}

bool DlgOperationStrategyPage::isParallelAlongY() const
{
    const int t = currentStrategyType();
    return t == kelvora::ParallelY || t == kelvora::ParallelYReversed;
}

bool DlgOperationStrategyPage::isParallelAlongX() const
{
    return m_group->checkedId() == Operation::Parallel && !parallelWidget()->isAlongY();
}

bool DlgOperationStrategyPage::isHelixSelected() const
{
    return m_group->checkedId() == Operation::Parallel && parallelWidget()->usesHelix();
}

bool DlgOperationStrategyPage::isOneWayStrategy() const
{
    // The Block, Offset, Waterline and Contour only variants listed here are one way by
    // themselves. Parallel along Y becomes so only as a helix and Circular only as a spiral.
    // Anything else, an unset variant included, is not.
    switch (currentStrategyType()) {
    case kelvora::BlockOutsideIn:
    case kelvora::BlockInsideOut:
    case kelvora::OffsetOutsideIn:
    case kelvora::OffsetInsideOut:
    case kelvora::WaterlineTopDown:
    case kelvora::WaterlineBottomUp:
    case kelvora::ContourOnly: return true;
    case kelvora::ParallelY:
    case kelvora::ParallelYReversed: return parallelWidget()->usesHelix();
    case kelvora::CircularOutsideIn:
    case kelvora::CircularInsideOut: return circularWidget()->isSpiralChecked();
    default: return false;
    }
}

bool DlgOperationStrategyPage::isMeanderSortPossible() const
{
    const int t = currentStrategyType();
    // The helix matters only for the Y variants here, unlike in isHelixSelected, which does not
    // look at the direction.
    if ((t == kelvora::ParallelY || t == kelvora::ParallelYReversed) && parallelWidget()->usesHelix())
        return false;
    const kelvora::Cutter* c = currentCutter();
    return !(isBitmapOperation() && c && c->isLaser());
}

WidgetOperationStrategyParallel* DlgOperationStrategyPage::parallelWidget() const
{
    // The cast is unchecked and holds because setupControls puts exactly this class at this index;
    // all eight widgets exist whichever family is checked.
    return static_cast<WidgetOperationStrategyParallel*>(m_widgets[Operation::Parallel]);
}

WidgetOperationStrategyCircular* DlgOperationStrategyPage::circularWidget() const
{
    return static_cast<WidgetOperationStrategyCircular*>(m_widgets[Operation::Circular]);
}

WidgetOperationStrategyContourOnly* DlgOperationStrategyPage::contourWidget() const
{
    return static_cast<WidgetOperationStrategyContourOnly*>(m_widgets[Operation::Contour]);
}
