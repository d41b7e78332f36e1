/*
 * Maps the radio buttons, the sub-strategy combo and the stepover field to an operation's strategy
 * values and back. setupWidgets() must come first, since the widget pointers are null until then,
 * and connectSignals() follows once changes should be handled. A new main strategy refills the
 * combo, selects its default entry and resets the stepover, while a new sub-strategy swaps the
 * picture. setFromOperation() enters the operation's values, and the getters turn the current
 * choice into values a caller can store. Nothing here writes to the operation itself.
 */
#include "wizard/vector_strategy_control.h"

#include "model/settings/context_access.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QPixmap>
#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct VectorStrategyControlText {
    Q_DECLARE_TR_FUNCTIONS(VectorStrategyControl)
};

} // namespace

namespace {

// Operation values of the sub-strategies: profiling strategy 1 outside/left, 2 inside/right,
// 0 on the curve; pocketing 0 parallel, 1 offset; V-carving's depth limit flag.
int subOfProfiling(int strategy)
{
    switch (strategy) {
    case 2: return VectorStrategyControl::InsideRight;
    case 0: return VectorStrategyControl::OnCurve;
    // Value 1 and any unknown value fall back to outside/left.
    default: return VectorStrategyControl::OutsideLeft;
    }
}

int subOfPocketing(int strategy)
{
    return strategy == 0 ? VectorStrategyControl::PocketParallel : VectorStrategyControl::PocketOffset;
}

int subOfMaxDepth(bool useMaxDepth)
{
    return useMaxDepth ? VectorStrategyControl::MachiningDepth : VectorStrategyControl::BlockBottomDepth;
}

} // namespace

VectorStrategyControl::VectorStrategyControl(VectorOperation* operation, QObject* parent)
    : QObject(parent), m_operation(operation)
{
    // The order of each list is the order of the combo's entries; the ids, not the positions,
    // identify a sub-strategy.
    m_subLists[Profiling] = {{OutsideLeft, VectorStrategyControlText::tr("Outside/left")},
                             {InsideRight, VectorStrategyControlText::tr("Inside/right")},
                             {OnCurve, VectorStrategyControlText::tr("On curve")}};
    m_subLists[Pocketing] = {{PocketOffset, VectorStrategyControlText::tr("Offset")},
                             {PocketParallel, VectorStrategyControlText::tr("Parallel")}};
    m_subLists[VCarving] = {{MachiningDepth, VectorStrategyControlText::tr("Use machining depth as depth limit")},
                            {BlockBottomDepth, VectorStrategyControlText::tr("Material bottom is depth limit")}};
    // Without a template part or a vector operation in it, the defaults are outside/left, offset
    // and the machining depth as limit.
    const VectorOperation* defaults = nullptr;
    if (Part* templatePart = defaultTemplatePart())
        defaults = templatePart->firstVectorOperation(false);
    m_defaultSub[Profiling] = subOfProfiling(defaults ? enumCode(defaults->storedProfilingStrategy()) : 1);
    m_defaultSub[Pocketing] = subOfPocketing(defaults ? enumCode(defaults->pocketingStrategy()) : 1);
    m_defaultSub[VCarving] = subOfMaxDepth(defaults ? defaults->vCarveUseMaxDepth() : true);
}

QString VectorStrategyControl::imagePath(int sub)
{
    switch (sub) {
    case OutsideLeft: return QStringLiteral(":/gfx/oper/profiling_strategy_outsideleft_compact.svg");
    case InsideRight: return QStringLiteral(":/gfx/oper/profiling_strategy_insideright_compact.svg");
    case OnCurve: return QStringLiteral(":/gfx/oper/profiling_strategy_oncurve_compact.svg");
    case PocketParallel: return QStringLiteral(":/gfx/oper/pocketing_strategy_parallel.svg");
    case PocketOffset: return QStringLiteral(":/gfx/oper/pocketing_strategy_offset.svg");
    // Both depth limits share one picture.
    case BlockBottomDepth:
    case MachiningDepth: return QStringLiteral(":/gfx/oper/V-carving.svg");
    // An id without a picture gives an empty path, hence a null pixmap that leaves the image label
    // blank.
    default: return {};
    }
}

void VectorStrategyControl::setupWidgets(const Widgets& widgets)
{
    m_mainGroup = widgets.group;
    m_profilingButton = widgets.profiling;
    m_pocketingButton = widgets.pocketing;
    m_vCarvingButton = widgets.vCarving;
    m_subCombo = widgets.combo;
    m_imageLabel = widgets.image;
    m_stepoverLabel = widgets.stepoverLabel;
    m_stepoverEdit = widgets.stepoverEdit;
    m_stepoverUnit = widgets.stepoverUnit;
    // The new group is a child of the radio group widget and is deleted with it.
    if (!m_mainGroup->buttonGroup())
        m_mainGroup->setButtonGroup(new QButtonGroup(m_mainGroup));
    QButtonGroup* buttons = m_mainGroup->buttonGroup();
    // The button ids are the Main values, so the checked id can be used directly as the main
    // strategy.
    buttons->addButton(m_profilingButton, Profiling);
    buttons->addButton(m_pocketingButton, Pocketing);
    buttons->addButton(m_vCarvingButton, VCarving);
    m_stepoverEdit->setRange(0, 100, true, true);
    if (auto* label = qobject_cast<QLabel*>(m_stepoverLabel)) {
        // The text is kept because fillSubStrategies() blanks the label for profiling and has to
        // restore it later.
        m_stepoverText = label->text();
        m_stepoverEdit->setLabelText(m_stepoverText);
    }
}

void VectorStrategyControl::connectSignals()
{
    connect(m_mainGroup, &RadioGroup::buttonChecked, this, &VectorStrategyControl::onMainStrategyChanged);
    connect(m_subCombo, &QComboBox::currentIndexChanged, this, &VectorStrategyControl::onSubStrategyChanged);
}

int VectorStrategyControl::mainStrategy() const
{
    const int id = m_mainGroup->checkedId();
    // A button group reports -1 while nothing is checked; that counts as profiling.
    return id < 0 ? Profiling : id;
}

int VectorStrategyControl::subStrategy() const
{
    return m_subCombo->currentId();
}

void VectorStrategyControl::fillSubStrategies()
{
    const int main = mainStrategy();
    // Once the signals are connected, clearing and refilling moves the combo's current index, so
    // onSubStrategyChanged() can run on passing entries before the caller selects the final one.
    m_subCombo->clear();
    for (const auto& [id, text] : m_subLists[main])
        m_subCombo->addItem(text, id);
    // Profiling has no stepover, so its label, field and unit are hidden.
    const bool stepover = main != Profiling;
    if (auto* label = qobject_cast<QLabel*>(m_stepoverLabel))
        label->setText(stepover ? m_stepoverText : QString());
    static_cast<QWidget*>(m_stepoverEdit)->setVisible(stepover);
    m_stepoverUnit->setVisible(stepover);
    // Each refill puts in a starting percentage, 50 for pocketing and 5 for V-carving. A caller
    // with a value of its own must set it after this call.
    if (main == Pocketing)
        m_stepoverEdit->setValue(50);
    else if (main == VCarving)
        m_stepoverEdit->setValue(5);
}

void VectorStrategyControl::onMainStrategyChanged()
{
    fillSubStrategies();
    // The default has to be selected after the refill, which drops the previous entries.
    m_subCombo->setCurrentId(m_defaultSub[mainStrategy()]);
    emit mainStrategyChanged();
}

void VectorStrategyControl::onSubStrategyChanged()
{
    // The picture is optional; without a label just the signal goes out.
    if (m_imageLabel)
        m_imageLabel->setPixmap(QPixmap(imagePath(subStrategy())));
    emit subStrategyChanged();
}

void VectorStrategyControl::setButtonEnabled(QAbstractButton* button, int main, bool enabled)
{
    button->setEnabled(enabled);
    // A disabled button must not stay the choice, so profiling takes over. Calling the handler
    // directly refills the combo whether or not setCheckedId() signals the change.
    if (!enabled && mainStrategy() == main) {
        m_mainGroup->setCheckedId(Profiling);
        onMainStrategyChanged();
    }
}

void VectorStrategyControl::setPocketingEnabled(bool enabled)
{
    setButtonEnabled(m_pocketingButton, Pocketing, enabled);
}

void VectorStrategyControl::setVCarvingEnabled(bool enabled)
{
    setButtonEnabled(m_vCarvingButton, VCarving, enabled);
}

void VectorStrategyControl::setFromOperation(int profilingMethod, int pocketingMethod, int profilingStrategy,
                                             int pocketingStrategy, bool useMaxDepth, int stepover)
{
    // Profiling wins over pocketing when both select all curves. Everything else, such as a custom
    // V-carving selection, shows as V-carving.
    const int main = profilingMethod == VectorOperation::kSelectAll   ? Profiling
                     : pocketingMethod == VectorOperation::kSelectAll ? Pocketing
                                                                      : VCarving;
    m_mainGroup->setCheckedId(main);
    fillSubStrategies();
    const int sub = main == Profiling   ? subOfProfiling(profilingStrategy)
                    : main == Pocketing ? subOfPocketing(pocketingStrategy)
                                        : subOfMaxDepth(useMaxDepth);
    m_subCombo->setCurrentId(sub);
    // Comes last because fillSubStrategies() has put in its own percentage. Pocketing with
    // strategy 1 and stepover 40 selects the offset entry, shows 50 for a moment and ends at 40.
    m_stepoverEdit->setValue(stepover);
}

int VectorStrategyControl::profilingSelectionMethod() const
{
    // This getter and the two below test the same main strategy, so at most one of them answers
    // something other than none.
    return mainStrategy() == Profiling ? VectorOperation::kSelectAll : VectorOperation::kSelectNone;
}

int VectorStrategyControl::pocketingSelectionMethod() const
{
    return mainStrategy() == Pocketing ? VectorOperation::kSelectAll : VectorOperation::kSelectNone;
}

int VectorStrategyControl::vCarveSelectionMethod() const
{
    if (mainStrategy() != VCarving)
        return VectorOperation::kSelectNone;
    // A custom V-carving list with extra curves stays custom; otherwise all usable curves.
    if (m_operation && m_operation->selectMethod(VectorOperation::kVCarve) == VectorOperation::kSelectCustom) {
        const ExtraCurves* extra = m_operation->extraCurveSelection(VectorOperation::kVCarve);
        if (extra && extra->hasExtraCurves())
            return VectorOperation::kSelectCustom;
    }
    return VectorOperation::kSelectAll;
}

int VectorStrategyControl::profilingStrategy() const
{
    // Reverses subOfProfiling() while profiling is chosen. Under another main strategy the combo
    // holds ids of another list, so a fixed 1 is returned.
    if (mainStrategy() != Profiling)
        return 1;
    switch (subStrategy()) {
    case OutsideLeft: return 1;
    case InsideRight: return 2;
    default: return 0;
    }
}

int VectorStrategyControl::pocketingStrategy() const
{
    // As with profiling, the combo's id means something just under its own main strategy;
    // elsewhere the answer is 0.
    if (mainStrategy() != Pocketing)
        return 0;
    return subStrategy() == PocketOffset ? 1 : 0;
}

int VectorStrategyControl::useVCarveMaxDepth() const
{
    // 1 needs both V-carving and the machining depth entry; each other choice gives 0.
    return mainStrategy() == VCarving && subStrategy() == MachiningDepth ? 1 : 0;
}

int VectorStrategyControl::stepover() const
{
    // The field keeps its number while hidden, so a value comes back under profiling too.
    return m_stepoverEdit->value();
}

} // namespace kelvora
