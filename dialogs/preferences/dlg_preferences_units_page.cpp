/*
 * Lets the user choose mm or inch and the units in which feedrates are shown. The measurement unit
 * takes effect at once: a radio click writes it to the preferences and sends a notification, while
 * m_storedUnitInch keeps the last stored unit so that cancel can go back to it. Feedrate units
 * wait for the store hook and come either from the two combos or, with the box ticked, from the
 * current project's postprocessor. The constructor connects the signals after loading, so that
 * showing the stored unit does not count as a click.
 */
#include "dialogs/preferences/dlg_preferences_units_page.h"

#include "drivers/post_processor.h"
#include "foundation/preferences/preferences.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/shell_hooks.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct PreferencesUnitsPageText {
    Q_DECLARE_TR_FUNCTIONS(DlgPreferencesUnitsPage)
};

} // namespace

DlgPreferencesUnitsPage::DlgPreferencesUnitsPage(DlgPreferences* dialog, Preferences* preferences)
    : DlgPreferencesPropertyPage(dialog, preferences)
{
    // Created ahead of setupControls, which attaches the radio buttons to it.
    m_distanceUnitGroup = new RadioGroup(this);
    // Must be read before the radio buttons are connected, because from then on a click overwrites
    // the unit in the preferences.
    m_storedUnitInch = preferences->isInch();
    setHelpTopic(QStringLiteral("#hidd_preferences_units"));
    setupControls();
    loadData();
    connectSignals();
}

void DlgPreferencesUnitsPage::setupControls()
{
    setObjectName(QStringLiteral("DlgPreferencesUnitsPage"));
    setWindowTitle(PreferencesUnitsPageText::tr("Units"));
    resize(500, 270);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);

    auto* groupDistance = new QGroupBox(PreferencesUnitsPageText::tr("Measurement unit"), this);
    groupDistance->setObjectName(QStringLiteral("groupDistanceUnit"));
    auto* distance = new QGridLayout(groupDistance);
    distance->setSpacing(6);
    distance->setContentsMargins(15, 9, 9, 9);
    auto* radioMm = new QRadioButton(PreferencesUnitsPageText::tr("mm"), groupDistance);
    radioMm->setObjectName(QStringLiteral("radioDistanceUnitMM"));
    auto* radioInch = new QRadioButton(PreferencesUnitsPageText::tr("inch"), groupDistance);
    radioInch->setObjectName(QStringLiteral("radioDistanceUnitInch"));
    distance->addWidget(radioMm, 0, 0);
    distance->addWidget(radioInch, 1, 0);
    auto* picture = new QLabel(groupDistance);
    picture->setPixmap(QPixmap(QStringLiteral(":/gfx/options/unit_mm_inch.svg")));
    picture->setMaximumSize(50, 50);
    picture->setScaledContents(true);
    distance->addWidget(picture, 0, 1, 2, 1);
    distance->setColumnStretch(2, 3);
    m_buttons = new QButtonGroup(this);
    m_buttons->setObjectName(QStringLiteral("radioGroupDistanceUnit"));
    // The ids carry meaning: 0 is mm and 1 is inch. Loading sets them from distanceUnitIndex(),
    // and the code below tests for 1, so they must not be renumbered.
    m_buttons->addButton(radioMm, 0);
    m_buttons->addButton(radioInch, 1);
    m_distanceUnitGroup->setButtonGroup(m_buttons);
    layout->addWidget(groupDistance);

    auto* groupFeedrate = new QGroupBox(PreferencesUnitsPageText::tr("Feedrate units"), this);
    groupFeedrate->setObjectName(QStringLiteral("groupFeedrateUnits"));
    auto* feedrate = new QGridLayout(groupFeedrate);
    feedrate->setSpacing(6);
    feedrate->setContentsMargins(15, 9, 9, 9);
    m_checkFromPostProc = new CheckBox(groupFeedrate);
    m_checkFromPostProc->setObjectName(QStringLiteral("checkFeedrateUnitsFromPostProc"));
    m_checkFromPostProc->setText(PreferencesUnitsPageText::tr("Use from postprocessor"));
    feedrate->addWidget(m_checkFromPostProc, 0, 0, 1, 4);
    m_comboDistance = new ComboBoxWithIDs(groupFeedrate);
    m_comboDistance->setObjectName(QStringLiteral("comboUnitsDistance"));
    m_comboDistance->setMinimumWidth(40);
    auto* slash = new QLabel(QStringLiteral("/"), groupFeedrate);
    slash->setMinimumWidth(10);
    slash->setAlignment(Qt::AlignCenter);
    m_comboTime = new ComboBoxWithIDs(groupFeedrate);
    m_comboTime->setObjectName(QStringLiteral("comboUnitsTime"));
    m_comboTime->setMinimumWidth(40);
    feedrate->addWidget(m_comboDistance, 1, 0);
    feedrate->addWidget(slash, 1, 1);
    feedrate->addWidget(m_comboTime, 1, 2);
    feedrate->setColumnStretch(3, 1);
    layout->addWidget(groupFeedrate);
    auto* note = new QLabel(PreferencesUnitsPageText::tr(
                                "These settings do not influence the units used when writing an NC program, those are "
                                "set via the PostProcessor."),
                            this);
    note->setObjectName(QStringLiteral("label_2"));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);

    // Each item carries its unit id, and ids rather than positions are loaded and stored. In the
    // time combo the two differ: position 0 holds id 3 and position 1 holds id 0.
    for (const int id : {0, 1, 2, 3, 4})
        m_comboDistance->addItem(::Txt::getLengthUnitName(id), id);
    for (const int id : {3, 0, 1, 2})
        m_comboTime->addItem(::Txt::getTimeUnitName(id), id);
    // The combos have no caption of their own, so they take the group's title as their label text.
    for (ComboBoxWithIDs* combo : {m_comboDistance, m_comboTime}) {
        combo->setRequired();
        combo->setLabelText(groupFeedrate->title());
    }
    // Inverted dependence: the combos are the user's to set while the box is clear, and follow the
    // postprocessor while it is ticked.
    m_checkFromPostProc->setInverted();
    m_checkFromPostProc->addDependentControl(m_comboDistance);
    m_checkFromPostProc->addDependentControl(m_comboTime);
    storeInitialSize();
    bindFields();
}

void DlgPreferencesUnitsPage::bindFields()
{
    // A new unit is stored with a reminder to check the postprocessor's coordinates.
    m_fields.hook(
        {m_distanceUnitGroup}, {},
        [this](const Preferences& p) { m_distanceUnitGroup->setCheckedId(p.distanceUnitIndex()); },
        [this](Preferences& p) {
            // An id other than 1, including none checked, counts as mm.
            const bool inch = m_distanceUnitGroup->checkedId() == 1;
            // Compared with m_storedUnitInch because the click has already changed the
            // preferences. Going from mm to inch, preferences() says inch by now, but
            // m_storedUnitInch is still false, so the reminder appears.
            if (inch != m_storedUnitInch) {
                Messenger::warning(
                    this, PreferencesUnitsPageText::tr(
                              "In case your machine requires this new unit, please check your postprocessor to "
                              "make sure the unit for the coordinates is the same (at the Movement-tab)."));
                p.setDistanceUnit(inch);
            }
            // The stored unit becomes the new reference: storing again without a change shows no
            // reminder, and a later cancel returns to this unit.
            m_storedUnitInch = p.isInch();
        },
        {});
    // Units taken from the postprocessor show the current project's.
    m_fields.hook(
        {m_checkFromPostProc, m_comboDistance, m_comboTime}, {},
        [this](const Preferences& p) {
            // The box has to be set before updateControls is called, since that method returns at
            // once when it finds the box clear.
            m_checkFromPostProc->setValue(p.feedrateUsePostProc());
            if (p.feedrateUsePostProc()) {
                updateControls();
            } else {
                m_comboDistance->setCurrentId(enumCode(p.feedrateDistUnit()));
                m_comboTime->setCurrentId(enumCode(p.feedrateTimeUnit()));
            }
        },
        [this](Preferences& p) {
            // The combo ids are stored along with the tick, even when they were filled in from the
            // postprocessor.
            p.setFeedrateUnits(m_checkFromPostProc->isChecked(), m_comboDistance->currentId(),
                               m_comboTime->currentId());
        },
        {});
}

void DlgPreferencesUnitsPage::loadData()
{
    m_fields.load(*preferences());
    m_checkFromPostProc->updateDependents();
}

void DlgPreferencesUnitsPage::connectSignals()
{
    // A switch from mm to inch emits this twice, once for the button that goes off and once for
    // the one that goes on.
    connect(m_buttons, &QButtonGroup::buttonToggled, this, &DlgPreferencesUnitsPage::onRadioToggleDistanceUnit);
    connect(m_checkFromPostProc, &QCheckBox::clicked, this,
            &DlgPreferencesUnitsPage::onCheckFeedrateUnitsUseFromPostProc);
}

void DlgPreferencesUnitsPage::onRadioToggleDistanceUnit(QAbstractButton* button, bool checked)
{
    // Only the button being switched on matters; acting on the other as well would write the old
    // unit and notify a second time.
    if (!checked)
        return;
    // Written before the notification, so that whoever reads the unit in response finds the new
    // one.
    preferences()->setDistanceUnit(m_buttons->id(button) == 1);
    notifyDistanceUnitChanged();
}

void DlgPreferencesUnitsPage::onCheckFeedrateUnitsUseFromPostProc()
{
    updateControls();
}

// Copies the postprocessor's units into the combos while the box is ticked. Clearing the box
// leaves those units selected as a starting point.
void DlgPreferencesUnitsPage::updateControls()
{
    if (!m_checkFromPostProc->isChecked())
        return;
    KvProject* project = currentProject();
    const PostProcessor* postProcessor = project ? project->postProcessor() : nullptr;
    // Without a project or a postprocessor there is nothing to copy, and the combos keep their
    // selection.
    if (!postProcessor)
        return;
    m_comboDistance->setCurrentId(enumCode(postProcessor->distanceUnit()));
    m_comboTime->setCurrentId(enumCode(postProcessor->timeUnit()));
}

// Undoes the immediate writes of the radio buttons. If mm was stored and inch clicked, the
// preferences go back to mm; the feedrate settings need no undoing, as they are written only by
// the store hook.
void DlgPreferencesUnitsPage::cancel()
{
    preferences()->setDistanceUnit(m_storedUnitInch);
}

} // namespace kelvora
