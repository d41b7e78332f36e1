/*
 * Builds a page with two ways to size a block and an X and a Y edit for each. Construction creates
 * the controls, ties them in m_fields to getters, setters and defaults of the preferences, and
 * only then fills them and connects the button. Loading, restoring defaults and checking for
 * differences go through m_fields, so a control left out of bindFields takes no part in them. A
 * change of distance unit is handled apart, because the text standing in the edits has to be
 * reinterpreted.
 */
#include "dialogs/preferences/dlg_preferences_wizard_page.h"

#include "dialogs/preferences/preferences_field_defaults.h"
#include "foundation/preferences/preferences.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include <QCoreApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cfloat>
#include <cmath>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct PreferencesWizardPageText {
    Q_DECLARE_TR_FUNCTIONS(DlgPreferencesWizardPage)
};

} // namespace

// The order is fixed: loadFrom uses m_method and the bindings, which exist only after
// setupControls. Virtual calls made here reach this class's own versions, even if a derived class
// overrides them.
DlgPreferencesWizardPage::DlgPreferencesWizardPage(DlgPreferences* dialog, Preferences* preferences)
    : DlgPreferencesPropertyPage(dialog, preferences)
{
    setHelpTopic(QStringLiteral("#hidd_preferences_wizard"));
    setupControls();
    loadFrom(*preferences);
    connectSignals();
}

void DlgPreferencesWizardPage::setupControls()
{
    setObjectName(QStringLiteral("DlgPreferencesWizardPage"));
    setWindowTitle(PreferencesWizardPageText::tr("Wizard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* group =
        new QGroupBox(PreferencesWizardPageText::tr("Material block size for wizard 'Two sides, manual flip'"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto* grid = new QGridLayout(group);
    auto* floating = new RadioButton(group);
    floating->setObjectName(QStringLiteral("radioBlockSizeFloating"));
    floating->setText(PreferencesWizardPageText::tr("Floating size"));
    auto* fixed = new RadioButton(group);
    fixed->setObjectName(QStringLiteral("radioBlockSizeFixed"));
    fixed->setText(PreferencesWizardPageText::tr("Fixed size"));
    int unit = 0;
    // Creates an X and a Y row and hands the new edits back through the reference parameters. The
    // counter unit runs on across both calls: the floating rows fill m_units[0] and [1], the fixed
    // rows [2] and [3]. The array holds four labels, so a further call would need a larger one.
    const auto sizeRows = [&](int row, const char* xName, const char* yName, LineEditDoubleDistance*& x,
                              LineEditDoubleDistance*& y) {
        auto* sizes = new QGridLayout;
        const auto add = [&](int line, const QString& axis, const char* name, LineEditDoubleDistance*& edit) {
            auto* label = new QLabel(axis, group);
            edit = new LineEditDoubleDistance(group);
            edit->setObjectName(QLatin1String(name));
            edit->setFixedWidth(60);
            edit->setRange(0.0, DBL_MAX, false, true);
            LabelDistanceUnit* unitLabel = m_units[unit++] = new LabelDistanceUnit(group);
            edit->addFollower(label);
            edit->addFollower(unitLabel);
            sizes->addWidget(label, line, 0);
            sizes->addWidget(edit, line, 1);
            sizes->addWidget(unitLabel, line, 2);
        };
        add(0, QStringLiteral("X"), xName, x);
        add(1, QStringLiteral("Y"), yName, y);
        grid->addLayout(sizes, row, 1);
    };
    grid->addWidget(floating, 0, 0);
    sizeRows(0, "editFloatingXSize", "editFloatingYSize", m_floatingX, m_floatingY);
    grid->addItem(new QSpacerItem(1, 6), 1, 0);
    grid->addWidget(fixed, 2, 0);
    sizeRows(2, "editFixedXSize", "editFixedYSize", m_fixedX, m_fixedY);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    layout->addWidget(group);
    layout->addStretch(1);
    m_btnRestoreDefaults = new QPushButton(PreferencesWizardPageText::tr("Use Kelvora Defaults"), this);
    m_btnRestoreDefaults->setObjectName(QStringLiteral("btnRestoreDefaults"));
    layout->addWidget(m_btnRestoreDefaults, 0, Qt::AlignRight);

    auto* buttons = new QButtonGroup(this);
    buttons->setObjectName(QStringLiteral("radioGroupBlockSizeMethod"));
    buttons->addButton(floating, 0);
    buttons->addButton(fixed, 1);
    m_method = new RadioGroup(this);
    m_method->setButtonGroup(buttons);
    floating->addDependentControl(m_floatingX);
    floating->addDependentControl(m_floatingY);
    fixed->addDependentControl(m_fixedX);
    fixed->addDependentControl(m_fixedY);
    storeInitialSize();
    // Comes last because the bindings take the pointers to the radio group and the four edits,
    // which are null until the code above has created them.
    bindFields();
}

void DlgPreferencesWizardPage::bindFields()
{
    // The defaults are those of the unit the preferences hold.
    const Preferences* edited = preferences();
    m_fields
        .bind(m_method, &Preferences::wizardBlockSizeMethod, &Preferences::setWizardBlockSizeMethod,
              unitDefault(edited, &Preferences::wizardBlockSizeMethod))
        .bind(m_fixedX, &Preferences::wizardFixedSizeX, &Preferences::setWizardFixedSizeX,
              unitDefault(edited, &Preferences::wizardFixedSizeX))
        .bind(m_fixedY, &Preferences::wizardFixedSizeY, &Preferences::setWizardFixedSizeY,
              unitDefault(edited, &Preferences::wizardFixedSizeY))
        .bind(m_floatingX, &Preferences::wizardFloatingSizeX, &Preferences::setWizardFloatingSizeX,
              unitDefault(edited, &Preferences::wizardFloatingSizeX))
        .bind(m_floatingY, &Preferences::wizardFloatingSizeY, &Preferences::setWizardFloatingSizeY,
              unitDefault(edited, &Preferences::wizardFloatingSizeY));
}

void DlgPreferencesWizardPage::loadFrom(const Preferences& preferences)
{
    m_fields.load(preferences);
    m_method->updateButtons();
}

void DlgPreferencesWizardPage::connectSignals()
{
    connect(m_btnRestoreDefaults, &QPushButton::clicked, this, &DlgPreferencesWizardPage::setDefaults);
}

// Resets the controls and leaves the preferences as they are. The page counts as modified only if
// the controls then differ from the preferences, so pressing the button when the defaults are
// already stored marks nothing.
void DlgPreferencesWizardPage::setDefaults()
{
    m_fields.setDefaults();
    m_method->updateButtons();
    if (m_fields.differs(*preferences()))
        setModified();
}

void DlgPreferencesWizardPage::onDistanceUnitChanged()
{
    // The preferences must already hold the new unit while the edits still show the old text.
    // Going from mm to inch, the text 50 is read as 50 inch, which is 1270 mm, and 1270 / 25.4
    // gives back 50 mm. The other way, 2 is read as 2 mm and becomes 50.8 mm. A second call
    // without another switch would scale the sizes again.
    const bool inch = preferences()->isInch();
    // The edits read their text in the unit now active: the text is still in the old one.
    const double toMm = inch ? 1.0 / 25.4 : 25.4;
    // Both defaults are in mm, like the corrected value. The tolerance of 1e-4 mm lets a size
    // still match its old default after the floating-point conversion; any other size is kept as a
    // length and just shown in the new unit.
    const auto follow = [toMm](LineEditDoubleDistance* edit, double oldDefault, double newDefault) {
        const double mm = edit->value() * toMm;
        edit->setValue(std::fabs(mm - oldDefault) <= 1e-4 ? newDefault : mm);
    };
    follow(m_floatingX, defaultWizardFloatingSizeX(!inch), defaultWizardFloatingSizeX(inch));
    follow(m_floatingY, defaultWizardFloatingSizeY(!inch), defaultWizardFloatingSizeY(inch));
    // Fixed sizes keep their length even when they equal a default.
    m_fixedX->setValue(m_fixedX->value() * toMm);
    m_fixedY->setValue(m_fixedY->value() * toMm);
    for (LabelDistanceUnit* label : m_units)
        label->setText(QString());
}

} // namespace kelvora
