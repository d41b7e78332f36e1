#include "dialogs/preferences/widget_preferences_advanced_graphics.h"

#include "dialogs/preferences/preferences_control.h"
#include "dialogs/preferences/preferences_field_defaults.h"
#include "dialogs/preferences/preferences_shell.h"

#include "foundation/preferences/preferences.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/sliders.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kelvora {

namespace {

struct GraphicsText {
    Q_DECLARE_TR_FUNCTIONS(WidgetPreferencesAdvancedGraphics)
};
struct InterfaceText {
    Q_DECLARE_TR_FUNCTIONS(WidgetPreferencesAdvancedUserInterface)
};

IPreferencesShell* shellOf(const WidgetBasePreferences& widget)
{
    PreferencesControl* control = widget.preferencesControl();
    return control ? &control->shell() : nullptr;
}

QString restartText()
{
    return QCoreApplication::translate("WidgetPreferencesAdvancedGraphics",
                                       "You need to restart the application for the changes to take effect.");
}

} // namespace

WidgetPreferencesAdvancedGraphics::WidgetPreferencesAdvancedGraphics(DlgPreferencesAdvancedPage* page, int id)
    : WidgetBasePreferences(page, id)
{
    setObjectName(QStringLiteral("DlgPreferencesAdvancedGraphicsPage"));
    setWindowTitle(GraphicsText::tr("Graphics"));
    auto* layout = new QGridLayout(this);

    auto* groupDrawing = new QGroupBox(GraphicsText::tr("Dynamic drawing (while mouse button pressed)"), this);
    groupDrawing->setObjectName(QStringLiteral("groupBox"));
    auto* drawing = new QGridLayout(groupDrawing);
    auto* unlimited = new QRadioButton(GraphicsText::tr("Draw complete items"), groupDrawing);
    unlimited->setObjectName(QStringLiteral("radioDrawUnlimited"));
    auto* limited = new RadioButton(groupDrawing);
    limited->setObjectName(QStringLiteral("radioDrawLimited"));
    limited->setText(GraphicsText::tr("Draw limited number of entities"));
    m_editMaxEntities = new LineEditInt(groupDrawing);
    m_editMaxEntities->setObjectName(QStringLiteral("editDrawMaxNumEntities"));
    m_editMaxEntities->setMaximumWidth(75);
    m_editMaxEntities->setRange(0, INT_MAX);
    drawing->addWidget(unlimited, 0, 0);
    drawing->addWidget(limited, 1, 0);
    drawing->addWidget(m_editMaxEntities, 1, 1);
    layout->addWidget(groupDrawing, 0, 0, 1, 2);

    auto* groupOptions = new QGroupBox(GraphicsText::tr("Graphics options"), this);
    groupOptions->setObjectName(QStringLiteral("groupBox_2"));
    auto* options = new QGridLayout(groupOptions);
    m_checkAntiAliasing = new CheckBox(groupOptions);
    m_checkAntiAliasing->setObjectName(QStringLiteral("checkUseAntiAliasing"));
    m_checkAntiAliasing->setText(GraphicsText::tr("Use Anti-Aliasing"));
    auto* labelSampleRate = new QLabel(GraphicsText::tr("Sample rate"), groupOptions);
    labelSampleRate->setObjectName(QStringLiteral("labelSampleRate"));
    m_comboSampleRate = new ComboBoxWithIDs(groupOptions);
    m_comboSampleRate->setObjectName(QStringLiteral("comboSampleRate"));
    options->addWidget(m_checkAntiAliasing, 0, 0);
    options->addWidget(labelSampleRate, 1, 0);
    options->addWidget(m_comboSampleRate, 0, 1, 2, 1, Qt::AlignBottom);
    m_checkBuffering = new CheckBox(groupOptions);
    m_checkBuffering->setObjectName(QStringLiteral("checkUseBuffering"));
    m_checkBuffering->setMaximumWidth(14);
    auto* bufferingLabel = new LabelForCheckControl(
        GraphicsText::tr("Use buffering when rendering the simulation (retained mode)"), groupOptions);
    bufferingLabel->setObjectName(QStringLiteral("labelCheckUseBuffering"));
    bufferingLabel->setWordWrap(true);
    bufferingLabel->setMinimumHeight(26);
    options->addWidget(m_checkBuffering, 2, 0, Qt::AlignTop);
    options->addWidget(bufferingLabel, 2, 1);
    layout->addWidget(groupOptions, 1, 0, 1, 2);
    layout->setRowStretch(2, 1);
    auto* graphicsCard = new QPushButton(GraphicsText::tr("Graphics card info"), this);
    graphicsCard->setObjectName(QStringLiteral("btnGraphicsCard"));
    layout->addWidget(graphicsCard, 3, 0);
    auto* restore = new QPushButton(GraphicsText::tr("Use Kelvora Defaults"), this);
    restore->setObjectName(QStringLiteral("btnRestoreDefaults"));
    layout->addWidget(restore, 3, 1);

    auto* buttons = new QButtonGroup(this);
    buttons->setObjectName(QStringLiteral("radioGroupDynamicDrawing"));
    buttons->addButton(unlimited, 0);
    buttons->addButton(limited, 1);
    m_dynamicDrawing = new RadioGroup(this);
    m_dynamicDrawing->setButtonGroup(buttons);
    m_dynamicDrawing->setTrueButton(limited);
    limited->addDependentControl(m_editMaxEntities);
    m_checkAntiAliasing->addDependentControl(m_comboSampleRate);
    m_checkAntiAliasing->addDependentWidget(labelSampleRate);
    m_checkBuffering->setCheckLabel(bufferingLabel);

    if (IPreferencesShell* shell = shellOf(*this))
        for (const int count : shell->grantedSampleCounts())
            m_comboSampleRate->addItem(QStringLiteral("%1x").arg(count), count);
    bindFields();
    load(*preferences());
    connect(restore, &QPushButton::clicked, this, &WidgetPreferencesAdvancedGraphics::onRestoreDefaults);
    connect(graphicsCard, &QPushButton::clicked, this, &WidgetPreferencesAdvancedGraphics::onButtonGraphicsCard);
}

// Opens at once: it only shows, and nothing of the dialog's values is applied.
void WidgetPreferencesAdvancedGraphics::onButtonGraphicsCard()
{
    if (IPreferencesShell* shell = shellOf(*this))
        shell->showGraphicsCardInfo(this);
}

void WidgetPreferencesAdvancedGraphics::bindFields()
{
    const Preferences* edited = preferences();
    const auto quickDrawing = [](const Preferences& p) { return p.quickDynamicDrawing() ? 1 : 0; };
    // Multisampling shows as on only with a sample count the display granted.
    const auto showSamples = [this](const Preferences& p) {
        const bool granted = m_comboSampleRate->count() > 0;
        m_checkAntiAliasing->setEnabled(granted);
        if (granted && m_comboSampleRate->setCurrentId(p.sampleBuffers())) {
            m_checkAntiAliasing->setValue(true);
        } else {
            m_checkAntiAliasing->setValue(false);
            if (!m_comboSampleRate->setCurrentId(4))
                m_comboSampleRate->setCurrentId(2);
        }
    };
    m_fields
        .pair(
            m_dynamicDrawing, m_editMaxEntities, quickDrawing, &Preferences::dynamicDrawingValue,
            [](Preferences& p, int quick, int value) { p.setDynamicDrawing(quick == 1, value); },
            unitDefault(edited, quickDrawing), unitDefault(edited, &Preferences::dynamicDrawingValue))
        .bind(m_checkBuffering, &Preferences::simulationDrawMode, &Preferences::setSimulationDrawMode,
              unitDefault(edited, &Preferences::simulationDrawMode))
        // A new sample count takes effect at the next start.
        .hook(
            {m_checkAntiAliasing, m_comboSampleRate}, {}, showSamples,
            [this](Preferences& p) {
                const int samples = m_checkAntiAliasing->isChecked() ? std::max(0, m_comboSampleRate->currentId()) : 0;
                if (samples != p.sampleBuffers()) {
                    if (IPreferencesShell* shell = shellOf(*this); shell && shell->multisampleCoverageAvailable())
                        Messenger::warning(this, restartText());
                    p.setSampleBuffers(samples);
                }
            },
            [showSamples, edited] { showSamples(Preferences(edited->isInch())); });
}

void WidgetPreferencesAdvancedGraphics::load(const Preferences& preferences)
{
    m_fields.load(preferences);
    m_checkAntiAliasing->updateDependents();
    m_dynamicDrawing->updateButtons();
}

void WidgetPreferencesAdvancedGraphics::onRestoreDefaults()
{
    m_fields.setDefaults();
    m_checkAntiAliasing->updateDependents();
    m_dynamicDrawing->updateButtons();
}

WidgetPreferencesAdvancedUserInterface::WidgetPreferencesAdvancedUserInterface(DlgPreferencesAdvancedPage* page, int id)
    : WidgetBasePreferences(page, id)
{
    setObjectName(QStringLiteral("DlgPreferencesAdvancedUserInterfacePage"));
    setWindowTitle(InterfaceText::tr("User Interface"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(InterfaceText::tr("Extra scaling"), this);
    group->setObjectName(QStringLiteral("groupBox_2"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(InterfaceText::tr("Scale factor:"), group), 0, 0);
    auto* value = new LabelDouble(group);
    value->setObjectName(QStringLiteral("labelExtraScalingValue"));
    grid->addWidget(value, 0, 1, 1, 2);
    m_slider = new PowerSlider(group);
    m_slider->setObjectName(QStringLiteral("sliderExtraScaling"));
    m_slider->setOrientation(Qt::Horizontal);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setBase(2.0);
    m_slider->setHalfRange(200);
    m_slider->setTickInterval(40);
    m_slider->setLabel(value);
    grid->addWidget(m_slider, 1, 0, 1, 3);
    auto* half = new QLabel(QStringLiteral("x½"), group);
    half->setObjectName(QStringLiteral("labelLeft"));
    auto* one = new QLabel(QStringLiteral("x1"), group);
    one->setAlignment(Qt::AlignCenter);
    auto* two = new QLabel(QStringLiteral("x2"), group);
    two->setAlignment(Qt::AlignRight);
    grid->addWidget(half, 2, 0);
    grid->addWidget(one, 2, 1);
    grid->addWidget(two, 2, 2);
    const double minimum = minimumFactor();
    auto* restriction = new QLabel(InterfaceText::tr("With your current display configuration the minimum value is %1, "
                                                     "for more information see the Help file.")
                                       .arg(minimum, 0, 'f', 2),
                                   group);
    restriction->setObjectName(QStringLiteral("labelRestriction"));
    restriction->setWordWrap(true);
    grid->addWidget(restriction, 3, 0, 1, 3);
    layout->addWidget(group);
    layout->addStretch(1);
    auto* restore = new QPushButton(InterfaceText::tr("Use Kelvora Defaults"), this);
    restore->setObjectName(QStringLiteral("btnRestoreDefaults"));
    layout->addWidget(restore, 0, Qt::AlignRight);

    m_slider->setMinValue(minimum);
    half->setEnabled(minimum <= 0.5 + 1e-4);
    bindFields(minimum);
    m_fields.load(*preferences());
    connect(restore, &QPushButton::clicked, this, &WidgetPreferencesAdvancedUserInterface::onRestoreDefaults);
}

// The factor never shows below what the display's automatic scale allows; a change takes
// effect at the next start, and a change within 0.01 is none.
void WidgetPreferencesAdvancedUserInterface::bindFields(double minimum)
{
    m_fields.hook(
        {m_slider}, {},
        [this, minimum](const Preferences& p) { m_slider->setValue(std::max(p.extraScaleFactor(), minimum)); },
        [this](Preferences& p) {
            const IPreferencesShell* shell = shellOf(*this);
            const double automatic = shell ? shell->autoScaleValue() : 1.0;
            const double used = shell ? shell->scaleFactorUsed() : 1.0;
            const double factor = m_slider->value();
            if (std::fabs(std::max(1.0, factor * automatic) - used) > 0.01)
                Messenger::warning(this, restartText());
            if (std::fabs(factor - p.extraScaleFactor()) > 0.01)
                p.setExtraScaleFactor(factor);
        },
        [this] { m_slider->setValue(1.0); });
}

double WidgetPreferencesAdvancedUserInterface::minimumFactor() const
{
    const IPreferencesShell* shell = shellOf(*this);
    const double automatic = shell ? std::max(1.0, shell->autoScaleValue()) : 1.0;
    return 1.0 / automatic;
}

bool WidgetPreferencesAdvancedUserInterface::checkValues(bool)
{
    if (m_slider->value() < minimumFactor() - 1e-4)
        m_slider->setValue(minimumFactor());
    return true;
}

} // namespace kelvora
