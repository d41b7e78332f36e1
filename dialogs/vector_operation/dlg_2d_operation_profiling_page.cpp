/*
 * Edits a profiling choice together with the support tabs and dog-bones placed on its curves, all
 * held on the page until store. The constructor copies the operation's lists, then builds, loads
 * and connects the form. A change of curves drops tabs and dog-bones whose curve is gone and
 * places the default ones again; a change of side does the latter for dog-bones. Placement and the
 * editors work on a temporary operation that is removed afterwards. In defaults mode the page
 * edits the default settings instead and places nothing.
 */
#include "dialogs/vector_operation/dlg_2d_operation_profiling_page.h"

#include "dialogs/vector_operation/dlg_2d_operation.h"
#include "dialogs/vector_operation/dlg_default_vector_dog_bones.h"
#include "dialogs/vector_operation/dlg_default_vector_profiling_tabs.h"
#include "dialogs/vector_operation/vector_operation_editors.h"

#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/curve_selection_choice.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/push_buttons.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "vector/curve_list.h"
#include "vector/polyline.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using kelvora::enumCode;
using kelvora::enumFromCode;
using kelvora::Polyline;
using kelvora::ProfilingDirection;
using kelvora::ProfilingSide;
using kelvora::VectorOperation;
using kelvora::vectorOperationEditors;

namespace {

// Drops the records whose curve is not listed and re-links the others; false when any went.
template <typename Record>
bool keepOnCurves(std::vector<Record>& records, const std::vector<Polyline*>& curves)
{
    // Records are matched by curve id and not by pointer, so one survives when its curve comes
    // back as another object, and its pointer is renewed. Records on curves 4, 7 and 9 against a
    // list with 7 and 9 leave two records and return false. An empty list erases every record;
    // having no records at all returns true.
    bool kept = true;
    for (auto it = records.begin(); it != records.end();) {
        const auto found =
            std::find_if(curves.begin(), curves.end(), [&](const Polyline* c) { return c->curveId() == it->curveId; });
        if (found == curves.end()) {
            // erase returns the iterator to the following record, so the loop must not step on in
            // this branch.
            it = records.erase(it);
            kept = false;
        } else {
            it->curve = *found;
            ++it;
        }
    }
    return kept;
}

} // namespace

// The lists have to be loaded first: setupControls looks at the curves to enable the custom
// radios, and loadData applies the tab and dog-bone methods, which need the curves and the default
// settings. The signals come last, so loading does not set off the change handlers and their
// warnings.
Dlg2DOperationProfilingPage::Dlg2DOperationProfilingPage(Dlg2DOperation* dialog)
    : Dlg2DOperationPropertyPage(dialog), m_selectionGroup(new RadioGroup(this)),
      m_directionOffCurveGroup(new RadioGroup(this)), m_directionOnCurveGroup(new RadioGroup(this)),
      m_strategyGroup(new RadioGroup(this)), m_tabsGroup(new RadioGroup(this)), m_bonesGroup(new RadioGroup(this))
{
    setWindowTitle(tr("Profiling"));
    setHelpTopic(QStringLiteral("#hidd_parameters_vector_operation_profiling"));
    loadOperationLists();
    setupControls();
    loadData();
    connectSignals();
}

// Takes working copies of what the operation holds, so edits stay on the page until store.
void Dlg2DOperationProfilingPage::loadOperationLists()
{
    VectorOperation* op = operation();
    // The operation brings its custom tabs and dog-bones up to date before they are copied below;
    // copied first, the page would hold the state from before these calls.
    op->placeCustomTabs();
    op->updateCustomDogboneGeometry();
    op->getProfilingCurves(m_curves, false);
    m_selection.assign(*op->extraCurveSelection(VectorOperation::kProfile));
    // The default settings are needed in both modes: in defaults mode they are what is edited,
    // otherwise the None and Default methods copy them.
    m_defaultTabSettings = kelvora::ProfilingTabSettings::defaultTabSettings();
    m_defaultDogboneSettings = kelvora::DogboneSettings::defaultDogboneSettings();
    if (isDefaultsMode())
        return;
    m_customTabs = op->customTabs();
    m_tabSettings = op->tabSettings();
    m_customDogbones = op->customDogbones();
    m_dogboneSettings = op->dogboneSettings();
    // Done only for a real operation, after the return for defaults mode, so the defaults being
    // edited there are not altered by a block height.
    m_defaultDogboneSettings.applyBlockHeight(*op);
}

// Several numbers given out here are relied on elsewhere: strategy id 0 is on the curve, tab and
// dog-bone ids 0, 1 and 2 are None, Default and Custom, and the direction stack has the off-curve
// page at index 0 and the on-curve page at index 1.
void Dlg2DOperationProfilingPage::buildForm()
{
    setFixedSize(520, 310);
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(9);
    grid->setVerticalSpacing(6);
    grid->setContentsMargins(12, 12, 12, 8);
    m_select = buildSelectionGroup(this, true, QString());
    grid->addWidget(m_select.group, 0, 0);

    stackDirection = new QStackedWidget(this);
    stackDirection->setObjectName(QStringLiteral("stackDirection"));
    const auto directionPage = [&](const char* groupName, const QString texts[3], const char* names[3],
                                   const char* pictures[3], QButtonGroup*& buttons, QGroupBox*& group) {
        auto* page = new QWidget(stackDirection);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        group = new QGroupBox(tr("Cutting direction"), page);
        group->setObjectName(QLatin1String(groupName));
        group->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* g = new QGridLayout(group);
        buttons = new QButtonGroup(this);
        for (int i = 0; i < 3; ++i) {
            auto* radio = new RadioButton(texts[i], group);
            radio->setObjectName(QLatin1String(names[i]));
            auto* picture =
                pictureLabel(group, "imageDirection", QStringLiteral(":/gfx/oper/%1.svg").arg(pictures[i]), 63, 20);
            radio->addLabel(picture);
            // Both pages use ids 0 to 2 for the same stored direction. Code 1 reads "Conventional"
            // beside the curve and "Original" on it; code 2 reads "Climb" or "Reversed".
            buttons->addButton(radio, i);
            g->addWidget(radio, i, 0);
            g->addWidget(picture, i, 1);
        }
        layout->addWidget(group);
        stackDirection->addWidget(page);
    };
    const QString offTexts[3] = {tr("Shortest route"), tr("Conventional"), tr("Climb")};
    const char* offNames[3] = {"radioDirectionMeander", "radioDirectionConventional", "radioDirectionClimb"};
    const char* offPictures[3] = {"milling_direction_meander", "milling_direction_conventional",
                                  "milling_direction_climb"};
    // Added first to get index 0, the page updateDirectionStack shows for a side off the curve.
    directionPage("groupDirectionOffCurve", offTexts, offNames, offPictures, radioGroupDirectionOffCurve,
                  groupDirectionOffCurve);
    const QString onTexts[3] = {tr("Shortest route"), tr("Original"), tr("Reversed")};
    const char* onNames[3] = {"radioDirectionBoth", "radioDirectionOriginal", "radioDirectionReversed"};
    const char* onPictures[3] = {"profiling_direction_both", "profiling_direction_original",
                                 "profiling_direction_reversed"};
    directionPage("groupDirectionOnCurve", onTexts, onNames, onPictures, radioGroupDirectionOnCurve,
                  groupDirectionOnCurve);
    grid->addWidget(stackDirection, 1, 0);

    groupStrategy = new QGroupBox(tr("Strategy"), this);
    groupStrategy->setObjectName(QStringLiteral("groupStrategy"));
    auto* strategy = new QGridLayout(groupStrategy);
    radioGroupStrategy = new QButtonGroup(this);
    // Row and id are passed separately because the order on screen differs from the stored codes.
    // With textLabel the text goes into its own label beside the radio instead of into the button.
    const auto strategyRow = [&](int row, int id, const QString& text, const char* name, const char* picture,
                                 RadioButton*& radio, bool textLabel) {
        radio = new RadioButton(textLabel ? QString() : text, groupStrategy);
        radio->setObjectName(QLatin1String(name));
        radioGroupStrategy->addButton(radio, id);
        strategy->addWidget(radio, row, 0);
        if (textLabel) {
            auto* label = new LabelForCheckControl(text, groupStrategy);
            radio->setCheckLabel(label);
            strategy->addWidget(label, row, 1);
        }
        auto* image =
            pictureLabel(groupStrategy, "imageStrategy", QStringLiteral(":/gfx/oper/%1.svg").arg(picture), 90, 36);
        radio->addLabel(image);
        strategy->addWidget(image, row, 2);
    };
    strategyRow(0, 1, tr("Outside /\nleft"), "radioStrategyOutsideLeft", "profiling_strategy_outsideleft",
                radioStrategyOutsideLeft, true);
    strategyRow(1, 2, tr("Inside /\nright"), "radioStrategyInsideRight", "profiling_strategy_insideright",
                radioStrategyInsideRight, true);
    // The bottom row carries id 0, the value isOnCurve tests; numbering the rows by position would
    // break that test.
    strategyRow(2, 0, tr("On curve"), "radioStrategyOnCurve", "profiling_strategy_oncurve", radioStrategyOnCurve,
                false);
    grid->addWidget(groupStrategy, 0, 1);

    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // Builds the tab for support tabs or dog-bones. The prefix goes into every object name, so
    // "Tabs" gives radioTabsNone, btnTabsDefaults and textNumTabs. The new widgets are returned
    // through the reference parameters and the radio array.
    const auto supportTab = [&](const QString& title, const char* prefix, QWidget*& tab, QButtonGroup*& buttons,
                                RadioButton* radios[3], PushButtonSmall9*& setDefault, PushButtonSmall9*& setCustom,
                                LineEditInt*& count) {
        tab = new QWidget(tabWidget);
        auto* g = new QGridLayout(tab);
        buttons = new QButtonGroup(this);
        const QString texts[3] = {tr("None"), tr("Default"), tr("Custom")};
        const char* suffixes[3] = {"None", "Default", "Custom"};
        for (int i = 0; i < 3; ++i) {
            radios[i] = new RadioButton(texts[i], tab);
            radios[i]->setObjectName(
                QStringLiteral("radio%1%2").arg(QLatin1String(prefix), QLatin1String(suffixes[i])));
            buttons->addButton(radios[i], i);
            g->addWidget(radios[i], i, 0);
        }
        setDefault = new PushButtonSmall9(tr("Set..."), tab);
        setDefault->setObjectName(QStringLiteral("btn%1Defaults").arg(QLatin1String(prefix)));
        setCustom = new PushButtonSmall9(tr("Set..."), tab);
        setCustom->setObjectName(QStringLiteral("btn%1Custom").arg(QLatin1String(prefix)));
        count = new LineEditInt(tab);
        count->setObjectName(QStringLiteral("textNum%1").arg(QLatin1String(prefix)));
        // The count is a display only, written by showTabCount or showDogboneCount.
        count->setReadOnly(true);
        count->setEnabled(false);
        count->setMaximumWidth(40);
        g->addWidget(setDefault, 1, 1);
        g->addWidget(setCustom, 2, 1);
        g->addWidget(count, 2, 2);
        g->setRowStretch(3, 1);
        tabWidget->addTab(tab, title);
    };
    supportTab(tr("Support tabs"), "Tabs", tabTabs, radioGroupTabs, m_tabRadios, btnTabsDefaults, btnTabsCustom,
               textNumTabs);
    supportTab(tr("Dogbones"), "Bones", tabBones, radioGroupBones, m_boneRadios, btnBonesDefaults, btnBonesCustom,
               textNumBones);
    // Names for entries of the radio arrays, whose index equals the radio id; they do not create
    // further buttons.
    radioTabsCustom = m_tabRadios[2];
    radioBonesDefault = m_boneRadios[1];
    radioBonesCustom = m_boneRadios[2];
    grid->addWidget(tabWidget, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

void Dlg2DOperationProfilingPage::setupControls()
{
    buildForm();
    editVectorGui().setupCurveSelection(VectorOperation::kProfile, curveSelectionControls(m_select, m_selectionGroup));
    m_directionOffCurveGroup->setButtonGroup(radioGroupDirectionOffCurve);
    m_directionOnCurveGroup->setButtonGroup(radioGroupDirectionOnCurve);
    m_strategyGroup->setButtonGroup(radioGroupStrategy);
    m_tabsGroup->setButtonGroup(radioGroupTabs);
    m_bonesGroup->setButtonGroup(radioGroupBones);
    bindFields();
    const VectorOperation* op = operation();
    // Opens on the dog-bones only when they are in use and tabs are not: methods 0 and 1 give
    // index 1, while 1 and 1, or 0 and 0, give index 0.
    tabWidget->setCurrentIndex(op->profilingTabsMethod() == 0 && op->profilingDogbonesMethod() != 0 ? 1 : 0);
    // Custom tabs and dog-bones belong to particular curves, which the defaults do not have, so
    // these choices are disabled in defaults mode. Outside it the reverse holds: the buttons that
    // edit the default settings are hidden further down.
    if (isDefaultsMode()) {
        for (QWidget* w : {static_cast<QWidget*>(radioTabsCustom), static_cast<QWidget*>(btnTabsCustom),
                           static_cast<QWidget*>(radioBonesCustom), static_cast<QWidget*>(btnBonesCustom)})
            w->setEnabled(false);
        return;
    }
    // Extra curves count as well, so a selection made up of them alone still allows custom tabs
    // and dog-bones.
    const bool any = !m_curves.empty() || m_selection.hasCurves();
    radioTabsCustom->setEnabled(any);
    radioBonesCustom->setEnabled(any);
    btnTabsDefaults->hide();
    btnBonesDefaults->hide();
}

void Dlg2DOperationProfilingPage::bindFields()
{
    // The callback reads the page's lists when it is called, so it stores the selection as it
    // stands then.
    bindSelection(VectorOperation::kProfile, m_selectionGroup, m_select.layerCombo,
                  [this](VectorOperation& op, int method, const std::string& layer) {
                      op.setExtraCurveSettings(VectorOperation::kProfile, m_selection);
                      op.setProfilingSelection(method, m_curves, layer, false);
                  });
    // One direction, shown in the group of the side's kind (on or off the curve).
    m_fields
        .pair(
            m_directionOffCurveGroup, m_directionOnCurveGroup,
            [](const VectorOperation& op) { return enumCode(op.profilingDirection()); },
            [](const VectorOperation& op) { return enumCode(op.profilingDirection()); },
            [this](VectorOperation& op, int, int) {
                // The two ids passed in are ignored; direction() picks the group that fits the
                // checked side. A code without a matching ProfilingDirection leaves the stored
                // direction alone.
                if (const auto chosen = enumFromCode<ProfilingDirection>(direction()))
                    op.setProfilingDirection(*chosen);
            },
            0, 0)
        .code(m_strategyGroup, &VectorOperation::storedProfilingStrategy, &VectorOperation::setProfilingStrategy,
              ProfilingSide::OutsideLeft)
        // In defaults mode the methods go with the default tab and dog-bone settings; else with
        // the operation's own tabs and dog-bones. A profile on the curve has no dog-bones.
        .hook(
            {m_tabsGroup, m_bonesGroup}, {},
            [this](const VectorOperation& op) {
                // Both radios are set before the methods are applied. Default tabs and dog-bones
                // are then placed afresh on the current curves, while a custom method keeps the
                // records copied by loadOperationLists.
                m_tabsGroup->setCheckedId(op.profilingTabsMethod());
                m_bonesGroup->setCheckedId(op.profilingDogbonesMethod());
                if (isDefaultsMode()) {
                    updateDogboneControls();
                    return;
                }
                applyTabsMethod();
                applyDogbonesMethod();
            },
            [this](VectorOperation& target) { storeTabsAndDogbones(target); },
            [this]() {
                // Outside defaults mode this step changes nothing, so resetting the fields leaves
                // the operation's tab and dog-bone methods alone.
                if (isDefaultsMode()) {
                    m_defaultTabSettings = kelvora::ProfilingTabSettings();
                    m_tabsGroup->setCheckedId(0);
                    m_defaultDogboneSettings = kelvora::DogboneSettings();
                    m_bonesGroup->setCheckedId(0);
                }
            });
}

// Called once, after loading. A new layer shares the handler of the selection method, which reads
// the layer name itself.
void Dlg2DOperationProfilingPage::connectSignals()
{
    connect(m_selectionGroup, &RadioGroup::buttonChecked, this, &Dlg2DOperationProfilingPage::onChangeCurveSelection);
    connect(m_select.select, &QPushButton::clicked, this, &Dlg2DOperationProfilingPage::onButtonSelectCurves);
    editVectorGui().connectSignals();
    connect(&editVectorGui(), &EditVectorOperationGui::selectionLayerChanged, this,
            &Dlg2DOperationProfilingPage::onChangeCurveSelection);
    connect(m_strategyGroup, &RadioGroup::buttonCheckedChanged, this,
            &Dlg2DOperationProfilingPage::onRadioChangeStrategy);
    connect(m_tabsGroup, &RadioGroup::buttonCheckedChanged, this, &Dlg2DOperationProfilingPage::onRadioChangeTabs);
    connect(btnTabsDefaults, &QPushButton::clicked, this, &Dlg2DOperationProfilingPage::onButtonSetTabsDefault);
    connect(btnTabsCustom, &QPushButton::clicked, this, &Dlg2DOperationProfilingPage::onButtonSetTabsCustom);
    connect(m_bonesGroup, &RadioGroup::buttonCheckedChanged, this, &Dlg2DOperationProfilingPage::onRadioChangeBones);
    connect(btnBonesDefaults, &QPushButton::clicked, this, &Dlg2DOperationProfilingPage::onButtonSetBonesDefault);
    connect(btnBonesCustom, &QPushButton::clicked, this, &Dlg2DOperationProfilingPage::onButtonSetBonesCustom);
}

// --- Queries --------------------------------------------------------------------------------------

int Dlg2DOperationProfilingPage::curveCount() const
{
    return countSelectedCurves(m_curves, m_selection, isSelectionCustom());
}

bool Dlg2DOperationProfilingPage::isSelectionNone() const
{
    return m_selectionGroup->checkedId() == VectorOperation::kSelectNone;
}

bool Dlg2DOperationProfilingPage::isSelectionCustom() const
{
    return m_selectionGroup->checkedId() == VectorOperation::kSelectCustom;
}

// Differs from isOnCurve by also requiring a selection, since the side radio keeps its value when
// nothing is selected.
bool Dlg2DOperationProfilingPage::isSelectedOnCurve() const
{
    return !isSelectionNone() && isOnCurve();
}

bool Dlg2DOperationProfilingPage::isOnCurve() const
{
    return m_strategyGroup->checkedId() == 0;
}

bool Dlg2DOperationProfilingPage::isTabsCustom() const
{
    return m_tabsGroup->checkedId() == 2;
}

bool Dlg2DOperationProfilingPage::isDogbonesCustom() const
{
    return m_bonesGroup->checkedId() == 2;
}

// Both direction groups exist all the time, but only the one for the current side is valid.
// Reading a group directly could return the choice of the hidden page.
int Dlg2DOperationProfilingPage::direction() const
{
    return isOnCurve() ? m_directionOnCurveGroup->checkedId() : m_directionOffCurveGroup->checkedId();
}

// One condition is enough to rule dog-bones out: no selection, projection, Z-values from the
// vectors, a laser cutter, the rotation axis or a profile on the curve. In defaults mode the
// answer is always yes; there updateDogboneControls handles the on-curve case itself.
bool Dlg2DOperationProfilingPage::areDogbonesPossible() const
{
    if (isDefaultsMode())
        return true;
    return !(isSelectionNone() || isProjectionOn() || usesVectorZValues() || isCutterLaser()
             || part()->useRotationAxis() || isOnCurve());
}

// Shows 0 while dog-bones are ruled out but leaves the records in place. Three dog-bones therefore
// count as 0 while projection is on and as 3 again once it is off.
int Dlg2DOperationProfilingPage::shownDogboneCount() const
{
    return areDogbonesPossible() ? static_cast<int>(m_customDogbones.size()) : 0;
}

// --- Controls -------------------------------------------------------------------------------------

void Dlg2DOperationProfilingPage::updateControls()
{
    updateSelectionDependentControls();
    showCurveCount();
    // This may force the side to on the curve, so the direction stack and the dog-bone count,
    // which both depend on the side, are refreshed after it.
    updateStrategyControls();
    updateDirectionStack();
    if (!isDefaultsMode()) {
        showTabCount();
        showDogboneCount();
    }
}

void Dlg2DOperationProfilingPage::updateSelectionDependentControls()
{
    if (isDefaultsMode())
        return;
    const bool selected = !isSelectionNone();
    groupDirectionOffCurve->setEnabled(selected);
    groupDirectionOnCurve->setEnabled(selected);
    groupStrategy->setEnabled(selected);
    // Tabs have fewer exclusions than dog-bones: a profile on the curve may have them. Disabling
    // the page does not delete the tabs.
    tabTabs->setEnabled(selected && !isProjectionOn() && !usesVectorZValues());
    updateDogboneControls();
}

void Dlg2DOperationProfilingPage::updateDogboneControls()
{
    if (isDefaultsMode()) {
        // In defaults mode the custom radio is already off, so None is the only choice left for a
        // profile on the curve.
        radioBonesDefault->setEnabled(!isOnCurve());
        return;
    }
    tabBones->setEnabled(areDogbonesPossible());
    showDogboneCount();
}

void Dlg2DOperationProfilingPage::showCurveCount()
{
    m_select.count->setText(curveCountText(m_curves, m_selection, isSelectionCustom()));
}

// A sharp conical cutter is limited to the on-curve side. The radio is moved there before the
// other two are disabled, so no disabled side stays checked. Changing to another cutter enables
// them again but does not bring back the earlier side.
void Dlg2DOperationProfilingPage::updateStrategyControls()
{
    const bool sharp = isCutterSharpConical();
    if (sharp)
        m_strategyGroup->setCheckedId(0);
    radioStrategyOutsideLeft->setEnabled(!sharp);
    radioStrategyInsideRight->setEnabled(!sharp);
}

void Dlg2DOperationProfilingPage::updateDirectionStack()
{
    stackDirection->setCurrentIndex(isOnCurve() ? 1 : 0);
}

void Dlg2DOperationProfilingPage::showTabCount()
{
    textNumTabs->setValue(static_cast<int>(m_customTabs.size()));
}

void Dlg2DOperationProfilingPage::showDogboneCount()
{
    textNumBones->setValue(shownDogboneCount());
}

// --- Selection ------------------------------------------------------------------------------------

void Dlg2DOperationProfilingPage::rememberCurveSelection()
{
    m_previousCurves = m_curves;
    m_previousSelection.assign(m_selection);
}

bool Dlg2DOperationProfilingPage::isCurveSelectionChanged() const
{
    return polylineListsDiffer(m_curves, m_previousCurves) || m_selection != m_previousSelection;
}

// Tabs and dog-bones can sit on extra curves too, so both sources are needed before any record is
// judged to have lost its curve.
std::vector<Polyline*> Dlg2DOperationProfilingPage::collectCurvesWithExtras() const
{
    std::vector<Polyline*> list = m_curves;
    // The list only borrows the curves. It ends with this method, while the returned pointers
    // remain in use.
    kelvora::CurveList extras(kelvora::CurveList::Ownership::Borrowing);
    m_selection.appendCurvePointersTo(extras);
    for (int i = 0; i < extras.size(); ++i)
        list.push_back(extras[i]);
    return list;
}

// The old selection is remembered first, then the lists are rebuilt for the checked method. The
// custom method keeps them, since its curves come from the editor. The costlier work on tabs and
// dog-bones is done only when the curves really differ, but the controls are refreshed in any
// case.
void Dlg2DOperationProfilingPage::onChangeCurveSelection()
{
    rememberCurveSelection();
    const int method = m_selectionGroup->checkedId();
    if (method != VectorOperation::kSelectCustom) {
        m_selection.reset();
        // Emptied before the branches, so a missing first operation or a blank layer leaves no
        // curves rather than the previous ones.
        m_curves.clear();
        if (method == VectorOperation::kSelectAll) {
            operation()->usableCurves(VectorOperation::kProfile, std::string(), m_curves);
        } else if (method == VectorOperation::kSelectFirstOperation) {
            if (const VectorOperation* first = part()->firstVectorOperation(false))
                first->getProfilingCurves(m_curves, false);
        } else if (method == VectorOperation::kSelectLayer) {
            const std::string layer = m_select.layerCombo->getText().toStdString();
            // A blank name would otherwise make the same call as select all.
            if (!layer.empty())
                operation()->usableCurves(VectorOperation::kProfile, layer, m_curves);
        }
    }
    if (isCurveSelectionChanged())
        onCurvesChanged();
    updateControls();
}

// First drops the records whose curve has gone, then applies the methods again, so default tabs
// and dog-bones also appear on newly added curves. Custom ones are only thinned out, not placed
// again.
void Dlg2DOperationProfilingPage::onCurvesChanged()
{
    const std::vector<Polyline*> list = collectCurvesWithExtras();
    // keepOnCurves stands first in the condition because it has to run for each method: it also
    // renews the curve pointers. The warning is only for custom tabs, as default ones are simply
    // placed again.
    if (!keepOnCurves(m_customTabs, list) && isTabsCustom()) {
        Messenger::warning(this, tr("The custom tabs set for deselected curves and/or changed or removed extra curves "
                                    "have been removed."));
        showTabCount();
    }
    if (!keepOnCurves(m_customDogbones, list) && isDogbonesCustom()) {
        Messenger::warning(this, tr("The custom dogbones set for deselected curves and/or changed or removed extra "
                                    "curves have been removed."));
        showDogboneCount();
    }
    // Without curves there is nothing to place on, so the methods are not applied and the radios
    // keep their choice for a later selection.
    if (curveCount() > 0) {
        applyTabsMethod();
        applyDogbonesMethod();
    }
    if (!isDefaultsMode()) {
        // The radios follow the curve count both ways: the first selected curve makes Custom
        // available, and losing the last one disables it.
        radioTabsCustom->setEnabled(curveCount() > 0);
        radioBonesCustom->setEnabled(curveCount() > 0);
    }
}

// Works on a temporary operation, so cancelling leaves the page as it was. The selection is
// remembered before the editor opens, to tell afterwards whether the curves changed.
void Dlg2DOperationProfilingPage::onButtonSelectCurves()
{
    const kelvora::KvProject* project = part()->project();
    if (!project || !project->isVectorDataPresent())
        return;
    VectorOperation* temporary = createSelectionOperation(VectorOperation::kProfile);
    copySelectionViewSets(VectorOperation::kProfile, *operation(), *temporary);
    rememberCurveSelection();
    CurveSelectionChoice choice;
    temporary->getProfilingCurves(choice.curves, false);
    choice.profileStrategy = m_strategyGroup->checkedId();
    // Taken from the group of the current side, so the editor starts with the direction the user
    // sees.
    choice.profileDirection = direction();
    if (vectorOperationEditors().editCurveSelection(this, *temporary, CurveSelectionKind::kProfiling, choice)) {
        copySelectionViewSets(VectorOperation::kProfile, *temporary, *operation());
        m_curves = choice.curves;
        m_selection.assign(*temporary->extraCurveSelection(VectorOperation::kProfile));
        // Kept in a local because switching to custom further down can run onChangeCurveSelection,
        // which replaces the remembered selection and would make a later comparison find no
        // difference.
        const bool changed = isCurveSelectionChanged();
        // Accepting the editor without any difference in curves, side or direction neither marks
        // the page as modified nor changes the selection method.
        if (changed || choice.profileStrategy != m_strategyGroup->checkedId()
            || choice.profileDirection != direction()) {
            if (changed)
                onCurvesChanged();
            if (isSelectionCustom()) {
                showCurveCount();
            } else {
                m_selectionGroup->setCheckedId(VectorOperation::kSelectCustom);
                updateControls();
            }
            // Both groups get the direction, so whichever side is set next shows it: direction 2
            // appears as "Climb" or as "Reversed".
            m_directionOffCurveGroup->setCheckedId(choice.profileDirection);
            m_directionOnCurveGroup->setCheckedId(choice.profileDirection);
            m_strategyGroup->setCheckedId(choice.profileStrategy);
            setModified();
        }
    }
    // Reached on accepting and cancelling alike; the curves and extras the page needs have been
    // copied by now.
    removeSelectionOperation(temporary);
}

// Custom dog-bones do not outlast a change of side, and a profile on the curve has none, so both
// cases fall back to None. Default dog-bones off the curve keep their method and are placed again.
// Three custom dog-bones on the outside are cleared, with a warning, when inside is chosen.
void Dlg2DOperationProfilingPage::onRadioChangeStrategy()
{
    updateDirectionStack();
    // Noted before the radio is reset, since after that isDogbonesCustom is false and the warning
    // would be lost.
    const bool hadCustom = !m_customDogbones.empty() && isDogbonesCustom();
    bool reset = false;
    if (isDogbonesCustom() || isOnCurve()) {
        m_bonesGroup->setCheckedId(0);
        reset = true;
    }
    applyDogbonesMethod();
    if (!isDefaultsMode() && reset && hadCustom && m_customDogbones.empty())
        Messenger::warning(this, tr("The custom dogbones have been removed."));
}

// --- Tabs and dog-bones ---------------------------------------------------------------------------

void Dlg2DOperationProfilingPage::reapplySupportMethods()
{
    applyTabsMethod();
    applyDogbonesMethod();
}

void Dlg2DOperationProfilingPage::onRadioChangeTabs()
{
    // Comes before the check because it refreshes m_tabSettings, from which tabsEndBelowCut takes
    // the tab height.
    applyTabsMethod();
    // Said when the tabs are chosen, not only once the dialog is left.
    if (tabsEndBelowCut())
        warnTabsEndBelowCut();
}

void Dlg2DOperationProfilingPage::onRadioChangeBones()
{
    applyDogbonesMethod();
}

// Makes the list and settings fit the checked method. None and Default both return to the default
// settings and throw away the present records, so custom tabs do not come back after a switch to
// None and back to Custom. Custom changes nothing.
void Dlg2DOperationProfilingPage::applyTabsMethod()
{
    switch (m_tabsGroup->checkedId()) {
    case 0:
        m_tabSettings = m_defaultTabSettings;
        m_customTabs.clear();
        showTabCount();
        break;
    case 1:
        m_customTabs.clear();
        m_tabSettings = m_defaultTabSettings;
        // The list has been cleared by now, so it stays empty when generateDefaultTabs leaves
        // early.
        generateDefaultTabs(m_defaultTabSettings);
        break;
    default: break;
    }
}

void Dlg2DOperationProfilingPage::applyDogbonesMethod()
{
    const int method = m_bonesGroup->checkedId();
    // Custom falls through with its records and settings intact and only has its controls
    // refreshed. The other two discard the records, and Default then fills the list again.
    if (method == 0 || method == 1) {
        m_customDogbones.clear();
        m_dogboneSettings = m_defaultDogboneSettings;
        showDogboneCount();
        if (method == 1)
            generateDefaultDogbones(m_defaultDogboneSettings);
    }
    updateDogboneControls();
}

// Finds tabs on a temporary operation, so the real one is not changed before store.
void Dlg2DOperationProfilingPage::generateDefaultTabs(const kelvora::ProfilingTabSettings& settings)
{
    // Nothing to place on: the default project's part, or no curves yet.
    if (isDefaultsMode() || curveCount() == 0) {
        showTabCount();
        return;
    }
    VectorOperation* temporary = createSelectionOperation(VectorOperation::kProfile);
    std::vector<kelvora::TabRecord> tabs;
    // Settings that do not suit the cutter give an empty list, which still replaces m_customTabs;
    // tabs placed earlier do not linger.
    if (settings.isValid(temporary->cutter()))
        temporary->findAutomaticTabs(settings, tabs);
    m_customTabs = tabs;
    showTabCount();
    removeSelectionOperation(temporary);
}

// The dog-bone counterpart of generateDefaultTabs. Here the validity check gets the whole
// temporary operation and not just its cutter, and invalid settings again leave the list empty.
void Dlg2DOperationProfilingPage::generateDefaultDogbones(const kelvora::DogboneSettings& settings)
{
    if (isDefaultsMode() || curveCount() == 0) {
        showDogboneCount();
        return;
    }
    VectorOperation* temporary = createSelectionOperation(VectorOperation::kProfile);
    std::vector<kelvora::DogboneRecord> bones;
    if (settings.isValid(temporary))
        temporary->findAutomaticDogbones(bones);
    m_customDogbones = bones;
    // Goes through shownDogboneCount, so it can show 0 although records were found, as long as
    // dog-bones are ruled out.
    showDogboneCount();
    removeSelectionOperation(temporary);
}

// The dialog edits a copy, so cancelling costs nothing, and accepting without a change does not
// mark anything as modified. The new defaults stay on the page until storeTabsAndDogbones hands
// them on.
void Dlg2DOperationProfilingPage::onButtonSetTabsDefault()
{
    kelvora::ProfilingTabSettings copy = m_defaultTabSettings;
    DlgDefaultVectorProfilingTabs dialog(this, &copy);
    if (dialog.exec() == QDialog::Accepted && copy != m_defaultTabSettings) {
        m_defaultTabSettings = copy;
        setModified();
        operation()->setModified();
    }
}

// Follows the same pattern as the tab defaults: edit a copy, and take it over only when accepted
// and different.
void Dlg2DOperationProfilingPage::onButtonSetBonesDefault()
{
    kelvora::DogboneSettings copy = m_defaultDogboneSettings;
    DlgDefaultVectorDogBones dialog(this, &copy);
    if (dialog.exec() == QDialog::Accepted && !(copy == m_defaultDogboneSettings)) {
        m_defaultDogboneSettings = copy;
        setModified();
        operation()->setModified();
    }
}

// The editor gets a temporary operation and the current tabs. Only when it reports success does
// the page switch to Custom and take over both records and settings, so a cancelled edit leaves
// the earlier method in force.
void Dlg2DOperationProfilingPage::onButtonSetTabsCustom()
{
    const kelvora::KvProject* project = part()->project();
    if (!project || !project->isVectorDataPresent())
        return;
    VectorOperation* temporary = createSelectionOperation(VectorOperation::kProfile);
    const auto editor = [](QWidget* parent, VectorOperation& edited) {
        return vectorOperationEditors().editCustomTabs(parent, edited);
    };
    if (EditVectorOperationGui::editCustomTabs(this, temporary, m_customTabs, editor)) {
        // The method is switched first. applyTabsMethod does nothing for Custom, so this cannot
        // clear or replace the tabs taken over next.
        m_tabsGroup->setCheckedId(2);
        m_customTabs = temporary->customTabs();
        m_tabSettings = temporary->tabSettings();
        showTabCount();
        setModified();
    }
    // The results are copied out of the temporary operation before it is removed.
    removeSelectionOperation(temporary);
}

// Works like onButtonSetTabsCustom, with the dog-bone records and settings.
void Dlg2DOperationProfilingPage::onButtonSetBonesCustom()
{
    const kelvora::KvProject* project = part()->project();
    if (!project || !project->isVectorDataPresent())
        return;
    VectorOperation* temporary = createSelectionOperation(VectorOperation::kProfile);
    const auto editor = [](QWidget* parent, VectorOperation& edited) {
        return vectorOperationEditors().editCustomDogBones(parent, edited);
    };
    if (EditVectorOperationGui::editCustomDogBones(this, temporary, m_customDogbones, editor)) {
        // applyDogbonesMethod leaves the records alone for Custom, so switching before the
        // assignment is harmless.
        m_bonesGroup->setCheckedId(2);
        m_customDogbones = temporary->customDogbones();
        m_dogboneSettings = temporary->dogboneSettings();
        showDogboneCount();
        setModified();
    }
    removeSelectionOperation(temporary);
}

// --- Apply ----------------------------------------------------------------------------------------

bool Dlg2DOperationProfilingPage::tabsEndBelowCut() const
{
    if (m_tabsGroup->checkedId() == 0 || isCutterLaser() || (m_customTabs.empty() && curveCount() == 0))
        return false;
    const double h = part()->materialBlock().heightZ();
    const double t = m_tabSettings.tabHeight(h);
    // h plus the depth is the level the cut reaches. For a block of 20 and tabs of 5, a depth of
    // -10 gives 10 > 5, so true, and -18 gives 2 > 5, so false. An equal level is false too. Tabs
    // taller than the block are left to the other message in showWarnings.
    return t <= h && h + editedMachiningDepth() > t;
}

void Dlg2DOperationProfilingPage::warnTabsEndBelowCut()
{
    Messenger::warning(this,
                       tr("The machining Z level is higher than the Z level of the tabs. No tabs will be visible "
                          "in the toolpath."),
                       Txt::getOperationParameterWarningCaption());
}

// Looks only at tabs that have actually been placed and gives at most one of the two warnings. It
// returns true in each case, so neither stops the dialog.
bool Dlg2DOperationProfilingPage::showWarnings()
{
    if (m_customTabs.empty() || isCutterLaser())
        return true;
    const double h = part()->materialBlock().heightZ();
    if (m_tabSettings.tabHeight(h) > h)
        Messenger::warningOptional(this, QStringLiteral("EditVectorOperationTabsTooHigh"),
                                   tr("The tab height is higher than the material height. The tabs will be truncated."),
                                   Txt::getOperationParameterWarningCaption());
    else if (tabsEndBelowCut())
        warnTabsEndBelowCut();
    return true;
}

// A custom method with nothing behind it is stored as None. The curves are checked first, because
// dropping the selection can also empty the tab and dog-bone lists that the next two checks look
// at.
void Dlg2DOperationProfilingPage::store(bool /*closing*/)
{
    if (isSelectionCustom() && curveCount() == 0)
        m_selectionGroup->setCheckedId(VectorOperation::kSelectNone);
    if (isTabsCustom() && m_customTabs.empty())
        m_tabsGroup->setCheckedId(0);
    if (isDogbonesCustom() && m_customDogbones.empty())
        m_bonesGroup->setCheckedId(0);
    storeTo(operation());
}

// The side is read from target and not from the radio, so the strategy has to be written to target
// before this runs.
void Dlg2DOperationProfilingPage::storeTabsAndDogbones(VectorOperation& target)
{
    const int tabs = m_tabsGroup->checkedId();
    const int bones = m_bonesGroup->checkedId();
    if (isDefaultsMode()) {
        // The shared default settings are replaced here, and target is marked as modified only
        // when the call returns true. The methods go without records, as the defaults have no
        // curves to place them on.
        if (kelvora::ProfilingTabSettings::setDefaultTabSettings(m_defaultTabSettings))
            target.setModified();
        if (kelvora::DogboneSettings::setDefaultDogboneSettings(m_defaultDogboneSettings))
            target.setModified();
        target.setProfilingTabsMethod(tabs, nullptr);
        target.setProfilingDogbonesMethod(target.storedProfilingStrategy() != ProfilingSide::OnCurve ? bones : 0,
                                          nullptr);
        return;
    }
    // The records are passed for the Default method as well, so the operation gets the tabs the
    // page has counted. The flag given with the settings is true only for the custom method.
    target.setProfilingTabsMethod(tabs, &m_customTabs);
    target.setTabSettings(m_tabSettings, tabs == 2);
    if (target.storedProfilingStrategy() != ProfilingSide::OnCurve) {
        target.setProfilingDogbonesMethod(bones, &m_customDogbones);
        target.setDogboneSettings(m_dogboneSettings, bones == 2);
    } else {
        // A profile on the curve is stored without dog-bones, whatever the radio or the record
        // list still holds.
        target.setProfilingDogbonesMethod(0, nullptr);
    }
}

// Concerns only profiles beside the curve that take their Z-values from the vectors; on the curve
// the check is skipped. It warns and returns true in any case.
bool Dlg2DOperationProfilingPage::checkAfterStore()
{
    kelvora::KvProject* project = part()->project();
    if (!project || !usesVectorZValues() || isOnCurve())
        return true;
    std::vector<Polyline*> curves;
    // Read back from the operation, so the selection has to be stored before this check means
    // anything.
    operation()->getProfilingCurves(curves, false);
    if (!operation()->areCurvesFlat(curves))
        Messenger::warningOptionalForProject(
            this, *project, "VectorProfilingVariableZ",
            tr("The curves that you selected for profiling strategy Outside/Left or Inside/Right contain varying "
               "Z-values!\nWhen the toolpaths or selected curves contain points at the same XY position but at a "
               "different height, the algorithm probably has set or will set some incorrect Z-values in the "
               "toolpaths. So please check the results before using them."),
            Txt::getOperationParameterWarningCaption());
    return true;
}
