/*
 * Builds a dialog page for the cutting direction, free movement height, feed rate percentages and
 * sorting of a 3D operation. The widgets are created first and then bound in m_fields, which the
 * inherited load and store walk. Signals are connected last, once the stored values are in place.
 * Later changes arrive through updateControls, cutterChanged and the two slots, which combine the
 * page's own widgets with the cutter and strategy shown elsewhere in the dialog. Two pieces of
 * state tie the methods together: the index of stackFeedrateLoad says which edit holds the rate,
 * and m_meanderReplaced says whether the page changed the direction itself.
 */
#include "dialogs/operation/dlg_operation_movement_page.h"

#include "dialogs/operation/dlg_operation.h"
#include "dialogs/operation/operation_page_picture.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/edit_operation_gui.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/operation_page_rows.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cfloat>

using Direction = kelvora::CuttingDirection;

namespace {

constexpr int kDefaultHighChipLoadRate = 30;

// One percentage row: caption, edit, unit and picture; the caption, unit and (when attached)
// picture follow the edit.
LineEditInt* percentRow(QGridLayout* grid, int row, const QString& caption, const QString& unitText, const char* name,
                        QLabel* image, bool attachImage, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    auto* edit = new LineEditInt(parent);
    edit->setObjectName(QLatin1String(name));
    auto* unit = new QLabel(unitText, parent);
    // The picture spans two grid rows, so each call uses up two: with row 0 the caption sits in
    // row 0 and the edit and unit in row 1. Whatever follows in the same grid has to start at row
    // + 2, as the stack does in buildForm().
    grid->addWidget(image, row, 0, 2, 1);
    grid->addWidget(label, row, 1, 1, 2);
    grid->addWidget(edit, row + 1, 1);
    grid->addWidget(unit, row + 1, 2);
    edit->setRange(1, 100, true, true);
    edit->takeLabelText(label);
    edit->addFollower(label);
    edit->addFollower(unit);
    if (attachImage)
        edit->addFollower(image);
    return edit;
}

} // namespace

// The order of the three calls matters. loadData() walks the bindings that setupControls() makes,
// and connecting last keeps loading from running the slots. The calls are virtual, but inside a
// constructor they resolve to this class or its base, never to a class derived from it.
DlgOperationMovementPage::DlgOperationMovementPage(DlgOperation* dialog) : DlgOperationPropertyPage(dialog)
{
    setWindowTitle(tr("Movement"));
    setHelpTopic(QStringLiteral("#hidd_parameters_geometry_operation_movement"));
    setupControls();
    loadData();
    connectSignals();
}

void DlgOperationMovementPage::buildForm()
{
    auto* top = new QGridLayout(this);
    auto* groupDirection = new QGroupBox(tr("Cutting direction"), this);
    auto* direction = new QGridLayout(groupDirection);
    m_directionButtons = new QButtonGroup(this);
    m_directionButtons->setObjectName(QStringLiteral("radioGroupDirection"));
    // These arrays, the loop index and the grid row all follow the direction's numeric code,
    // because directionRadio() indexes radioDirection with enumCode(). Reordering a single array
    // would put a name, picture or caption on the wrong direction.
    const char* names[3] = {"radioDirectionMeander", "radioDirectionConventional", "radioDirectionClimb"};
    const char* images[3] = {":/gfx/oper/milling_direction_meander.svg",
                             ":/gfx/oper/milling_direction_conventional.svg", ":/gfx/oper/milling_direction_climb.svg"};
    // Meander's radio has no text of its own. A separate label carries it, which can wrap and
    // whose text changes while sorting makes Meander possible.
    const QString texts[3] = {QString(), tr("Conventional"), tr("Climb")};
    labelDirectionMeander = new LabelForCheckControl(tr("Meander"), groupDirection);
    labelDirectionMeander->setObjectName(QStringLiteral("labelDirectionMeander"));
    labelDirectionMeander->setWordWrap(true);
    for (int id = 0; id < 3; ++id) {
        radioDirection[id] = new RadioButton(texts[id], groupDirection);
        radioDirection[id]->setObjectName(QLatin1String(names[id]));
        Label* image = pagePicture(QLatin1String(images[id]), groupDirection);
        radioDirection[id]->addLabel(image);
        auto* row = new QHBoxLayout;
        row->addWidget(radioDirection[id]);
        if (id == kelvora::enumCode(Direction::Meander))
            row->addWidget(labelDirectionMeander, 1);
        else
            row->addStretch(1);
        direction->addWidget(image, id, 0);
        direction->addLayout(row, id, 1);
    }
    direction->setColumnStretch(1, 1);
    top->addWidget(groupDirection, 0, 0);

    groupDynFeedrate = new QGroupBox(tr("Dynamic feedrate control"), this);
    groupDynFeedrate->setObjectName(QStringLiteral("groupDynFeedrate"));
    auto* feed = new QGridLayout(groupDynFeedrate);
    editFeedratePlunge = percentRow(
        feed, 0, tr("Feedrate for plunge movements"), tr("% of feedrate"), "editFeedratePlunge",
        pagePicture(QStringLiteral(":/gfx/oper/feedrate_plunging.svg"), groupDynFeedrate), true, groupDynFeedrate);
    stackFeedrateLoad = new QStackedWidget(groupDynFeedrate);
    stackFeedrateLoad->setObjectName(QStringLiteral("stackFeedrateLoad"));
    auto* highLoad = new QWidget(stackFeedrateLoad);
    highLoad->setObjectName(QStringLiteral("widgetFeedrateHighLoad"));
    auto* highGrid = new QGridLayout(highLoad);
    highGrid->setContentsMargins(0, 0, 0, 0);
    editFeedrateHighLoad =
        percentRow(highGrid, 0, tr("Feedrate for high chip loads"), tr("% of feedrate"), "editFeedrateHighLoad",
                   pagePicture(QStringLiteral(":/gfx/oper/feedrate_high_chip_loads.svg"), highLoad), true, highLoad);
    auto* first = new QWidget(stackFeedrateLoad);
    first->setObjectName(QStringLiteral("widgetFirstMovements"));
    auto* firstGrid = new QGridLayout(first);
    firstGrid->setContentsMargins(0, 0, 0, 0);
    auto* firstImage = new QLabel(first);
    firstImage->setPixmap(QPixmap(QStringLiteral(":/gfx/oper/feedrate_first_movements.svg")));
    editFeedrateFirstMovements = percentRow(firstGrid, 0, tr("Feedrate for first movements"), tr("% of feedrate"),
                                            "editFeedrateFirstMovements", firstImage, false, first);
    // The order of insertion fixes the page index: 0 for high chip loads, 1 for first movements.
    // currentHighChipLoadRate(), updateFeedrateControls() and the setter in bindFields() rely on
    // these two numbers.
    stackFeedrateLoad->addWidget(highLoad);
    stackFeedrateLoad->addWidget(first);
    stackFeedrateLoad->setCurrentIndex(0);
    feed->addWidget(stackFeedrateLoad, 2, 0, 1, 3);
    top->addWidget(groupDynFeedrate, 0, 1);

    auto* groupFree = new QGroupBox(tr("Free movement height"), this);
    groupFree->setObjectName(QStringLiteral("groupFreemovement"));
    auto* free = new QGridLayout(groupFree);
    editFreeMovementHeight = new LineEditDoubleDistance(groupFree);
    editFreeMovementHeight->setObjectName(QStringLiteral("editFreeMovementHeight"));
    auto* unit = new LabelDistanceUnit(groupFree);
    unit->setObjectName(QStringLiteral("labelDistUnit"));
    auto* image = new QLabel(groupFree);
    image->setPixmap(QPixmap(QStringLiteral(":/gfx/oper/free_movement_height.svg")));
    checkAlwaysStayLow = new QCheckBox(tr("Always stay low"), groupFree);
    checkAlwaysStayLow->setObjectName(QStringLiteral("checkAlwaysStayLow"));
    free->addWidget(image, 0, 0, 2, 1);
    free->addWidget(editFreeMovementHeight, 0, 1);
    free->addWidget(unit, 0, 2);
    free->addWidget(checkAlwaysStayLow, 1, 1, 1, 2);
    top->addWidget(groupFree, 1, 0);

    auto* groupOptimization = new QGroupBox(tr("Optimization"), this);
    auto* optimization = new QHBoxLayout(groupOptimization);
    Label* sortImage = pagePicture(QStringLiteral(":/gfx/oper/optimization_sort.svg"), groupOptimization);
    checkSort = new CheckBox(groupOptimization);
    checkSort->setText(tr("Sort"));
    checkSort->setObjectName(QStringLiteral("checkSort"));
    checkSort->addLabel(sortImage);
    optimization->addWidget(sortImage);
    optimization->addWidget(checkSort, 1);
    top->addWidget(groupOptimization, 1, 1);
    top->setRowStretch(2, 1);

    // Each call places its second widget after its first, so the chain has to be built from front
    // to back. It runs down the left column of groups and then down the right one.
    setTabOrder(radioDirection[0], radioDirection[1]);
    setTabOrder(radioDirection[1], radioDirection[2]);
    setTabOrder(radioDirection[2], editFreeMovementHeight);
    setTabOrder(editFreeMovementHeight, checkAlwaysStayLow);
    setTabOrder(checkAlwaysStayLow, editFeedratePlunge);
    setTabOrder(editFeedratePlunge, editFeedrateHighLoad);
    setTabOrder(editFeedrateHighLoad, editFeedrateFirstMovements);
    setTabOrder(editFeedrateFirstMovements, checkSort);
}

// The steps depend on each other: the radio group needs the buttons from buildForm(), and
// bindFields() hands over both the group and the edits, so it comes last.
void DlgOperationMovementPage::setupControls()
{
    buildForm();
    directionGroup = new RadioGroup(this);
    EditOperationGui::setupRadioGroup(directionGroup, m_directionButtons, directionRadio(Direction::Meander),
                                      directionRadio(Direction::Conventional), directionRadio(Direction::Climb));
    directionRadio(Direction::Meander)->setCheckLabel(labelDirectionMeander);
    editFreeMovementHeight->setRange(0.0, DBL_MAX, true, true);
    // Both captions are kept as finished strings so that updateDirectionOptions() can switch
    // between them any number of times. Appending to the label's current text would repeat the
    // suffix on every update.
    m_meanderText = labelDirectionMeander->text();
    m_meanderSortText = m_meanderText + " " + tr("(only optimizes sorting)");
    bindFields();
}

void DlgOperationMovementPage::bindFields()
{
    using kelvora::Operation;
    m_fields.code(directionGroup, &Operation::operationDirection, &Operation::setOperationDirection,
                  Direction::Meander);
    operation_rows::bindFreeMovement(m_fields, editFreeMovementHeight, checkAlwaysStayLow, kelvora::usesInchUnits);
    m_fields
        .bind(editFeedratePlunge, &Operation::plungeRate, &Operation::setPlungeRate, Operation::kDefaultPlungeRate)
        // One rate, shown in the edit the main strategy uses.
        .pair(
            editFeedrateHighLoad, editFeedrateFirstMovements, &Operation::highChipLoadRate,
            &Operation::highChipLoadRate,
            [this](Operation& op, int highLoad, int firstMovements) {
                // Just the edit on the current stack page is stored. With index 1, a 30 in the
                // high-load edit and a 45 in the first-movements edit, 45 is written. Both getters
                // read the same rate, so a load offers the same number to both edits.
                op.setHighChipLoadRate(stackFeedrateLoad->currentIndex() == 0 ? highLoad : firstMovements);
            },
            kDefaultHighChipLoadRate, kDefaultHighChipLoadRate)
        .bind(checkSort, &Operation::useSort, &Operation::setUseSort, true);
}

void DlgOperationMovementPage::connectSignals()
{
    connect(checkSort, &QCheckBox::toggled, this, &DlgOperationMovementPage::onCheckSort);
    connect(directionGroup, &RadioGroup::buttonChecked, this, &DlgOperationMovementPage::onRadioChangeDirection);
}

// The direction now comes from the defaults, so an earlier replacement by the page has nothing
// left to bring back and the flag is cleared.
void DlgOperationMovementPage::setDefaults()
{
    m_fields.setDefaults();
    m_meanderReplaced = false;
}

void DlgOperationMovementPage::updateControls()
{
    updateFeedrateControls();
    updateDirectionOptions();
}

// An id that matches no direction yields the operation's stored one. This hides the base accessor
// of the same name, which other pages call and which reaches this method through the dialog.
kelvora::CuttingDirection DlgOperationMovementPage::currentDirection() const
{
    return kelvora::enumFromCode<kelvora::CuttingDirection>(directionGroup->checkedId())
        .value_or(operation3D()->operationDirection());
}

// For changes the page makes by itself. A click by the user goes through onRadioChangeDirection()
// instead, which clears m_meanderReplaced.
void DlgOperationMovementPage::checkDirection(kelvora::CuttingDirection d)
{
    directionGroup->setCheckedId(kelvora::enumCode(d));
}

// The answer depends on the stack's current index, so a caller that switches the stack must read
// the rate beforehand.
int DlgOperationMovementPage::currentHighChipLoadRate() const
{
    return stackFeedrateLoad->currentIndex() == 0 ? editFeedrateHighLoad->value() : editFeedrateFirstMovements->value();
}

// A missing cutter counts as neither laser nor hot wire. A laser greys the whole group, while a
// hot wire or horizontal cutter, or an operation that uses no feed rate, greys the single edits.
void DlgOperationMovementPage::updateFeedrateControls()
{
    const kelvora::Cutter* cutter = currentCutter();
    groupDynFeedrate->setEnabled(!(cutter && cutter->isLaser()));
    const bool feedUsed = operation()->isFeedrateUsed();
    const bool hotWire = cutter && cutter->isHotWireOrHorizontal();
    editFeedratePlunge->setEnabled(feedUsed && !hotWire);
    const int main = currentMainStrategy();
    const bool highLoad = main < kelvora::Operation::Waterline;
    // Read before the index changes and then written to both edits. If the high-load edit shows 40
    // and the strategy becomes Waterline, 40 is read at index 0, the stack moves to 1 and the
    // first-movements edit takes over the 40. Switching first would read the other edit and drop a
    // value just typed.
    const int value = currentHighChipLoadRate();
    stackFeedrateLoad->setCurrentIndex(highLoad ? 0 : 1);
    editFeedrateHighLoad->setValue(value);
    editFeedrateFirstMovements->setValue(value);
    // Waterline is the last strategy with a usable percentage. It shows the first-movements edit
    // enabled if the feed rate is used and the cutter permits; strategies with a higher number
    // show the same edit greyed.
    const bool percentUsed = main <= kelvora::Operation::Waterline && feedUsed && !hotWire;
    editFeedrateHighLoad->setEnabled(percentUsed);
    editFeedrateFirstMovements->setEnabled(percentUsed);
}

// Meander is allowed for a strategy that is not one-way, and for a one-way strategy only while
// Sort is ticked and the strategy page reports that sorting can be combined with it.
void DlgOperationMovementPage::updateDirectionOptions()
{
    const bool oneWay = isOneWayStrategy();
    const bool sortPossible = oneWay && isMeanderSortPossible();
    const bool sorted = checkSort->isChecked() && sortPossible;
    const bool meanderAllowed = !oneWay || sorted;
    // Checked without the user-click signal, so meanderReplaced stays as set here.
    const Direction checked = currentDirection();
    // Take a one-way strategy with Sort off and Meander checked: the second branch checks
    // Conventional and sets the flag. Ticking Sort, where it is possible, then takes the first
    // branch, which restores Meander and clears the flag. Had the user clicked Climb in between,
    // the flag would be gone and Climb would stay.
    if (checked != Direction::Meander && meanderAllowed && m_meanderReplaced) {
        checkDirection(Direction::Meander);
        m_meanderReplaced = false;
    } else if (checked == Direction::Meander && !meanderAllowed) {
        checkDirection(Direction::Conventional);
        m_meanderReplaced = true;
    }
    labelDirectionMeander->setText(sorted ? m_meanderSortText : m_meanderText);
    // Comes after the switch above, so Meander is no longer the checked direction by the time its
    // radio is disabled.
    directionRadio(Direction::Meander)->setEnabled(meanderAllowed);
}

// A change to a laser selects Meander, but only while updateDirectionOptions() has left that radio
// enabled, so the limit for one-way strategies still holds. With other cutters, or none, the
// direction is left alone.
void DlgOperationMovementPage::cutterChanged()
{
    const kelvora::Cutter* cutter = currentCutter();
    if (cutter && cutter->isLaser() && currentDirection() != Direction::Meander
        && directionRadio(Direction::Meander)->isEnabled())
        checkDirection(Direction::Meander);
}

// A click makes the shown direction the user's own choice, which updateDirectionOptions() must not
// turn back into Meander later.
void DlgOperationMovementPage::onRadioChangeDirection()
{
    m_meanderReplaced = false;
}

void DlgOperationMovementPage::onCheckSort()
{
    updateDirectionOptions();
}

// Only warns; the result is true in every case. The layers setting comes from the stored
// operation, whereas strategy and Sort are read from the dialog. Without a strategy page, both
// strategy accessors answer false and no warning appears.
bool DlgOperationMovementPage::checkAfterStore()
{
    const kelvora::Operation* op = operation3D();
    kelvora::KvProject* project = part()->project();
    if (project && op->useRoughingLayers() && part()->useRotationAxis() && isParallelAlongY() && isHelixSelected()
        && checkSort->isChecked())
        Messenger::warningOptionalForProject(
            this, *project, "GeometryLayeringHelixSorting",
            tr("You are combining the Helix strategy with Roughing layers and with Sorting. Note that after sorting "
               "the toolpath in each of the lower layers will no longer be one continuous helix. The resulting "
               "toolpath also will contain many positioning movements. It is best to only use a Helix toolpath "
               "when finishing."),
            Txt::getOperationParameterWarningCaption());
    return true;
}
