#include "dialogs/preferences/widget_preferences_advanced_space_mouse.h"

#include "dialogs/preferences/dlg_preferences_advanced_page.h"
#include "dialogs/preferences/preferences_control.h"
#include "dialogs/preferences/preferences_field_defaults.h"
#include "dialogs/preferences/preferences_shell.h"

#include "foundation/preferences/preferences.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/combo_box_choices.h"
#include "ui/toolkit/sliders.h"
#include "views/space_mouse/space_mouse_controller.h"
#include "views/space_mouse/space_mouse_driver.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct PreferencesAdvancedSpaceMouseText {
    Q_DECLARE_TR_FUNCTIONS(WidgetPreferencesAdvancedSpaceMouse)
};

QLabel* numberLabel(QWidget* row)
{
    return row->findChild<QLabel*>(QStringLiteral("labelButton"));
}

ComboBoxSpaceMouseButton* functionCombo(QWidget* row)
{
    return row->findChild<ComboBoxSpaceMouseButton*>(QStringLiteral("comboButton"));
}

void setNumberColour(QLabel* label, bool red)
{
    label->setStyleSheet(red ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

} // namespace

WidgetPreferencesAdvancedSpaceMouse::WidgetPreferencesAdvancedSpaceMouse(DlgPreferencesAdvancedPage* page, int id)
    : WidgetBasePreferences(page, id)
{
    setObjectName(QStringLiteral("DlgPreferencesAdvancedSpaceMousePage"));
    setWindowTitle(PreferencesAdvancedSpaceMouseText::tr("SpaceMouse"));
    auto* grid = new QGridLayout(this);

    auto* navigation = new QGroupBox(PreferencesAdvancedSpaceMouseText::tr("Navigation"), this);
    navigation->setObjectName(QStringLiteral("groupBox"));
    auto* navigationLayout = new QGridLayout(navigation);
    m_checkPan = new QCheckBox(PreferencesAdvancedSpaceMouseText::tr("Pan / Zoom"), navigation);
    m_checkPan->setObjectName(QStringLiteral("checkPan"));
    navigationLayout->addWidget(m_checkPan, 0, 0, 1, 2);
    m_checkRotate = new QCheckBox(PreferencesAdvancedSpaceMouseText::tr("Rotate"), navigation);
    m_checkRotate->setObjectName(QStringLiteral("checkRotate"));
    navigationLayout->addWidget(m_checkRotate, 1, 0, 1, 2);
    auto* modeLabel = new QLabel(PreferencesAdvancedSpaceMouseText::tr("Mode"), navigation);
    modeLabel->setObjectName(QStringLiteral("label"));
    navigationLayout->addWidget(modeLabel, 2, 0);
    m_comboNavigationMode = new ComboBoxWithIDs(navigation);
    m_comboNavigationMode->setObjectName(QStringLiteral("comboNavigationMode"));
    navigationLayout->addWidget(m_comboNavigationMode, 2, 1);
    grid->addWidget(navigation, 0, 0);

    auto* speed = new QGroupBox(PreferencesAdvancedSpaceMouseText::tr("Navigation speed"), this);
    speed->setObjectName(QStringLiteral("groupBox_2"));
    auto* speedLayout = new QGridLayout(speed);
    m_sliderSpeed = new PowerSlider(speed);
    m_sliderSpeed->setObjectName(QStringLiteral("sliderSpeed"));
    m_sliderSpeed->setOrientation(Qt::Horizontal);
    m_sliderSpeed->setHalfRange(50);
    m_sliderSpeed->setTickPosition(QSlider::TicksBelow);
    m_sliderSpeed->setTickInterval(10);
    speedLayout->addWidget(m_sliderSpeed, 0, 0, 1, 3);
    auto* slow = new QLabel(PreferencesAdvancedSpaceMouseText::tr("Slow"), speed);
    slow->setObjectName(QStringLiteral("label_3"));
    speedLayout->addWidget(slow, 1, 0);
    auto* middle = new QLabel(speed);
    middle->setObjectName(QStringLiteral("label_4"));
    middle->setAlignment(Qt::AlignCenter);
    speedLayout->addWidget(middle, 1, 1);
    auto* fast = new QLabel(PreferencesAdvancedSpaceMouseText::tr("Fast"), speed);
    fast->setObjectName(QStringLiteral("label_2"));
    fast->setAlignment(Qt::AlignRight);
    speedLayout->addWidget(fast, 1, 2);
    grid->addWidget(speed, 0, 1);

    auto* buttons = new QGroupBox(PreferencesAdvancedSpaceMouseText::tr("Buttons"), this);
    buttons->setObjectName(QStringLiteral("groupBox_3"));
    auto* buttonsLayout = new QVBoxLayout(buttons);
    auto* scroll = new QScrollArea(buttons);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_rowsWidget = new QWidget(scroll);
    m_rowsWidget->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_rowsLayout = new QVBoxLayout(m_rowsWidget);
    m_rowsLayout->setSpacing(6);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->addStretch(1);
    scroll->setWidget(m_rowsWidget);
    buttonsLayout->addWidget(scroll);
    grid->addWidget(buttons, 1, 0, 1, 2);
    grid->setRowStretch(1, 1);

    auto* pushButtons = new QHBoxLayout;
    auto* override3Dx = new QPushButton(PreferencesAdvancedSpaceMouseText::tr("Override 3DxWare"), this);
    override3Dx->setObjectName(QStringLiteral("btnDisable3DxWare"));
    auto* restore = new QPushButton(PreferencesAdvancedSpaceMouseText::tr("Use Kelvora Defaults"), this);
    restore->setObjectName(QStringLiteral("btnRestoreDefaults"));
    pushButtons->addWidget(override3Dx, 1);
    pushButtons->addWidget(restore, 1);
    grid->addLayout(pushButtons, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);

    m_comboNavigationMode->addItem(PreferencesAdvancedSpaceMouseText::tr("Object mode"), 0);
    m_comboNavigationMode->addItem(PreferencesAdvancedSpaceMouseText::tr("Target camera mode"), 1);
    m_sliderSpeed->setBase(10.0);
    m_rowsWidget->setStyleSheet(QStringLiteral("QWidget#scrollAreaWidgetContents{background-color: white;}"));
    setTabOrder(m_checkPan, m_checkRotate);
    setTabOrder(m_checkRotate, m_comboNavigationMode);
    setTabOrder(m_comboNavigationMode, m_sliderSpeed);
    setTabOrder(m_sliderSpeed, scroll);
    setTabOrder(scroll, override3Dx);
    setTabOrder(override3Dx, restore);

    bindFields();
    m_fields.load(*preferences());
    connect(restore, &QPushButton::clicked, this, &WidgetPreferencesAdvancedSpaceMouse::onRestoreDefaults);
    connect(override3Dx, &QPushButton::clicked, this,
            &WidgetPreferencesAdvancedSpaceMouse::onButtonDisable3DxWareDriver);
    PreferencesControl* control = preferencesControl();
    if (SpaceMouseController* controller = control ? control->shell().spaceMouseController() : nullptr)
        connect(controller, &SpaceMouseController::spaceMouseButtonPressed, this,
                &WidgetPreferencesAdvancedSpaceMouse::onSpaceMouseButtonPressed);
}

void WidgetPreferencesAdvancedSpaceMouse::bindFields()
{
    const Preferences* edited = preferences();
    // Loading marks the rows of buttons the preferences name; the defaults reset the functions
    // of the rows that are there.
    const auto showButtons = [this](const Preferences& p, bool reset) {
        m_buttons = p.spaceMouseButtons();
        for (const auto& [button, function] : m_buttons)
            showButton(button, function, reset);
    };
    m_fields
        .bind(m_checkPan, &Preferences::usePanning, &Preferences::setUsePanning,
              unitDefault(edited, &Preferences::usePanning))
        .bind(m_checkRotate, &Preferences::useRotation, &Preferences::setUseRotation,
              unitDefault(edited, &Preferences::useRotation))
        .bind(m_sliderSpeed, &Preferences::spaceMouseSpeed, &Preferences::setSpaceMouseSpeed,
              unitDefault(edited, &Preferences::spaceMouseSpeed))
        // A number listed twice keeps its first function.
        .hook(
            {m_rowsWidget}, {}, [showButtons](const Preferences& p) { showButtons(p, false); },
            [this](Preferences& p) {
                m_buttons.clear();
                for (int row = 0; row < rowCount(); ++row)
                    m_buttons.emplace(buttonOfRow(row), functionOfRow(row));
                p.setSpaceMouseButtons(m_buttons);
            },
            [showButtons, edited] { showButtons(Preferences(edited->isInch()), true); })
        .bind(m_comboNavigationMode, &Preferences::navigationMode, &Preferences::setNavigationMode,
              unitDefault(edited, &Preferences::navigationMode));
}

void WidgetPreferencesAdvancedSpaceMouse::showButton(int button, int function, bool reset)
{
    const int found = rowOfButton(button);
    if (found < 0) {
        appendRow(button, function);
        return;
    }
    for (int row = 0; row < rowCount(); ++row) {
        QWidget* rowWidget = m_rowsLayout->itemAt(row)->widget();
        setNumberColour(numberLabel(rowWidget), row == found && !reset);
        if (row == found && reset)
            functionCombo(rowWidget)->setCurrentId(function);
    }
}

void WidgetPreferencesAdvancedSpaceMouse::appendRow(int button, int function)
{
    auto* row = new QFrame(m_rowsWidget);
    row->setFrameShape(QFrame::NoFrame);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 12, 0);
    layout->setSpacing(6);
    auto* label = new QLabel(QString::number(button), row);
    label->setObjectName(QStringLiteral("labelButton"));
    label->setMinimumWidth(12);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 0);
    layout->addSpacing(16);
    auto* combo = new ComboBoxSpaceMouseButton(row);
    combo->setObjectName(QStringLiteral("comboButton"));
    combo->setCurrentId(function);
    layout->addWidget(combo, 1);
    // The stretch that keeps the rows at the top stays last.
    m_rowsLayout->insertWidget(rowCount(), row);
}

int WidgetPreferencesAdvancedSpaceMouse::rowCount() const
{
    return m_rowsLayout->count() - 1;
}

int WidgetPreferencesAdvancedSpaceMouse::rowOfButton(int button) const
{
    for (int row = 0; row < rowCount(); ++row)
        if (buttonOfRow(row) == button)
            return row;
    return -1;
}

int WidgetPreferencesAdvancedSpaceMouse::buttonOfRow(int row) const
{
    bool ok = false;
    const int button = numberLabel(m_rowsLayout->itemAt(row)->widget())->text().toInt(&ok, 10);
    return ok ? button : -1;
}

int WidgetPreferencesAdvancedSpaceMouse::functionOfRow(int row) const
{
    return functionCombo(m_rowsLayout->itemAt(row)->widget())->currentId();
}

bool WidgetPreferencesAdvancedSpaceMouse::isRowMarked(int row) const
{
    return numberLabel(m_rowsLayout->itemAt(row)->widget())->styleSheet().contains(QStringLiteral("red"));
}

void WidgetPreferencesAdvancedSpaceMouse::onSpaceMouseButtonPressed(int button)
{
    // A press while another tab is shown must not edit a table the user cannot see.
    if (page()->isCurrentPage())
        showButton(button, 0, false);
}

void WidgetPreferencesAdvancedSpaceMouse::onButtonDisable3DxWareDriver()
{
    SpaceMouseDriver::writeDriverOverride(true, this);
}

} // namespace kelvora
