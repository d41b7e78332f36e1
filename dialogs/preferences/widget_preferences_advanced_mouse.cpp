#include "dialogs/preferences/widget_preferences_advanced_mouse.h"

#include "dialogs/preferences/preferences_field_defaults.h"
#include "foundation/preferences/preferences.h"
#include "ui/toolkit/sliders.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct PreferencesAdvancedMouseText {
    Q_DECLARE_TR_FUNCTIONS(WidgetPreferencesAdvancedMouse)
};

} // namespace

WidgetPreferencesAdvancedMouse::WidgetPreferencesAdvancedMouse(DlgPreferencesAdvancedPage* page, int id)
    : WidgetBasePreferences(page, id)
{
    setObjectName(QStringLiteral("DlgPreferencesAdvancedMousePage"));
    setWindowTitle(PreferencesAdvancedMouseText::tr("Mouse"));
    auto* layout = new QVBoxLayout(this);

    auto* groupZooming = new QGroupBox(PreferencesAdvancedMouseText::tr("Zooming"), this);
    groupZooming->setObjectName(QStringLiteral("groupZooming"));
    auto* zooming = new QGridLayout(groupZooming);
    zooming->addWidget(new QLabel(PreferencesAdvancedMouseText::tr("Mouse wheel zooming speed"), groupZooming), 0, 0, 1,
                       3);
    m_sliderZoomSpeed = new PowerSlider(groupZooming);
    m_sliderZoomSpeed->setObjectName(QStringLiteral("sliderZoomSpeed"));
    m_sliderZoomSpeed->setOrientation(Qt::Horizontal);
    m_sliderZoomSpeed->setBase(3.0);
    m_sliderZoomSpeed->setHalfRange(50);
    m_sliderZoomSpeed->setSingleStep(1);
    m_sliderZoomSpeed->setTickPosition(QSlider::TicksBelow);
    m_sliderZoomSpeed->setTickInterval(10);
    zooming->addWidget(m_sliderZoomSpeed, 1, 0, 1, 3);
    zooming->addWidget(new QLabel(PreferencesAdvancedMouseText::tr("Slow"), groupZooming), 2, 0);
    auto* fast = new QLabel(PreferencesAdvancedMouseText::tr("Fast"), groupZooming);
    fast->setAlignment(Qt::AlignRight);
    zooming->addWidget(fast, 2, 2);
    m_checkReverse = new QCheckBox(PreferencesAdvancedMouseText::tr("Reverse zooming direction"), groupZooming);
    m_checkReverse->setObjectName(QStringLiteral("checkReverseZoomDirection"));
    zooming->addWidget(m_checkReverse, 3, 0, 1, 3);
    layout->addWidget(groupZooming);

    auto* groupRotation = new QGroupBox(PreferencesAdvancedMouseText::tr("Rotation"), this);
    groupRotation->setObjectName(QStringLiteral("groupRotation"));
    auto* rotation = new QVBoxLayout(groupRotation);
    m_checkLockHorizon =
        new QCheckBox(PreferencesAdvancedMouseText::tr("Lock Z-axis vertical on screen"), groupRotation);
    m_checkLockHorizon->setObjectName(QStringLiteral("checkLockHorizon"));
    rotation->addWidget(m_checkLockHorizon);
    layout->addWidget(groupRotation);
    layout->addStretch(1);
    auto* restore = new QPushButton(PreferencesAdvancedMouseText::tr("Use Kelvora Defaults"), this);
    restore->setObjectName(QStringLiteral("btnRestoreDefaults"));
    layout->addWidget(restore, 0, Qt::AlignRight);

    bindFields();
    load(*preferences());
    connect(restore, &QPushButton::clicked, this, &WidgetPreferencesAdvancedMouse::onRestoreDefaults);
}

void WidgetPreferencesAdvancedMouse::bindFields()
{
    m_fields
        .bind(m_checkReverse, &Preferences::isZoomingDirectionReversed, &Preferences::setZoomingDirectionReversed,
              metricDefault(&Preferences::isZoomingDirectionReversed))
        .bind(m_sliderZoomSpeed, &Preferences::wheelZoomSpeed, &Preferences::setWheelZoomSpeed,
              metricDefault(&Preferences::wheelZoomSpeed))
        .bind(m_checkLockHorizon, &Preferences::rotationLockZAxis, &Preferences::setRotationLockZAxis,
              metricDefault(&Preferences::rotationLockZAxis));
}

void WidgetPreferencesAdvancedMouse::load(const Preferences& preferences)
{
    m_fields.load(preferences);
}

} // namespace kelvora
