#include "dialogs/data/dlg_sync_geo_tabs.h"

#include "dialogs/data/geo_tabs_sync_target.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/dialog_button_row.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cfloat>

namespace kelvora {

namespace {

struct SyncGeoTabsText {
    Q_DECLARE_TR_FUNCTIONS(DlgSyncGeoTabs)
};

// Shared with the edit controller's own tab dialog.
struct ControllerText {
    Q_DECLARE_TR_FUNCTIONS(EditGeoTabsController)
};

const QString syncGeoTabsGeometryKey = QStringLiteral("DlgSyncGeoTabs");

} // namespace

DlgSyncGeoTabs::DlgSyncGeoTabs(IGeoTabsSyncTarget* controller, QWidget* parent)
    : DlgBase(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("DlgSyncGeoTabs"));
    setHelpTopic(QStringLiteral("hidd_sync_geo_tabs.htm"));
    setWindowTitle(SyncGeoTabsText::tr("Sync Geometry Support Tabs"));
    resize(360, 210);
    setMinimumWidth(360);
    setFixedHeight(210);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const QString captions[5] = {SyncGeoTabsText::tr("Set all shapes"), SyncGeoTabsText::tr("Set all lengths"),
                                 SyncGeoTabsText::tr("Set all widths"), SyncGeoTabsText::tr("Set all heights"),
                                 SyncGeoTabsText::tr("Set all Z positions")};
    m_shape = new ComboBox(this);
    for (int i = 0; i < 3; ++i) {
        m_distances[i] = new LineEditDoubleDistance(this);
        m_distances[i]->setRange(0.0, DBL_MAX, false, false);
    }
    m_zPosition = new ComboBoxWithIDs(this);
    QWidget* inputs[5] = {m_shape, m_distances[0], m_distances[1], m_distances[2], m_zPosition};
    for (int row = 0; row < 5; ++row) {
        auto* caption = new QLabel(captions[row], this);
        grid->addWidget(caption, row, 0);
        grid->addWidget(inputs[row], row, 1);
        if (row >= Lengths && row <= Heights)
            grid->addWidget(new LabelDistanceUnit(this), row, 2);
        m_set[row] = new QPushButton(SyncGeoTabsText::tr("Set"), this);
        grid->addWidget(m_set[row], row, 3);
        if (row == ZPositions)
            m_zPositionLabel = caption;
    }
    grid->setColumnStretch(1, 1);
    QWidget* previous = nullptr;
    for (int row = 0; row < 4; ++row) {
        if (previous)
            setTabOrder(previous, inputs[row]);
        setTabOrder(inputs[row], m_set[row]);
        previous = m_set[row];
    }

    QDialogButtonBox* buttons = addButtonRow(layout, this, QDialogButtonBox::Close | QDialogButtonBox::Help);

    for (const std::string& name : m_controller->supportShapeNames())
        m_shape->addItem(name);
    m_zPosition->addItem(ControllerText::tr("Automatic"), 0);
    m_zPosition->addItem(ControllerText::tr("Top"), 1);
    m_zPosition->addItem(ControllerText::tr("Centre"), 2);
    m_zPosition->addItem(ControllerText::tr("Bottom"), 3);
    const bool rotary = m_controller->usesRotationAxis();
    if (rotary) {
        m_zPositionLabel->setEnabled(false);
        m_zPosition->setEnabled(false);
        m_set[ZPositions]->setEnabled(false);
    }

    restoreWindowGeometry(syncGeoTabsGeometryKey);

    m_shape->selectText(m_controller->currentShapeName());
    m_distances[0]->setValue(m_controller->currentLength());
    m_distances[1]->setValue(m_controller->currentWidth());
    m_distances[2]->setValue(m_controller->currentHeight());
    m_zPosition->setCurrentId(rotary ? 2 : m_controller->currentZPosition());
    // Without support shapes there is no name to write: an empty one would leave the tabs
    // without a shape.
    m_set[Shapes]->setEnabled(m_shape->count() > 0);

    connectReject(buttons);
    connectHelp(buttons);
    connect(m_set[Shapes], &QPushButton::clicked, this, &DlgSyncGeoTabs::onButtonSyncShapes);
    connect(m_set[Lengths], &QPushButton::clicked, this, &DlgSyncGeoTabs::onButtonSyncLenghts);
    connect(m_set[Widths], &QPushButton::clicked, this, &DlgSyncGeoTabs::onButtonSyncWidths);
    connect(m_set[Heights], &QPushButton::clicked, this, &DlgSyncGeoTabs::onButtonSyncHeights);
    connect(m_set[ZPositions], &QPushButton::clicked, this, &DlgSyncGeoTabs::onButtonSyncZPositions);
    connect(m_shape, &QComboBox::currentIndexChanged, this, &DlgSyncGeoTabs::onChangeComboShape);
    connect(m_zPosition, &QComboBox::currentIndexChanged, this, &DlgSyncGeoTabs::onChangeComboZPosition);
    connect(m_distances[0], &LineEditDouble::valueEdited, this, &DlgSyncGeoTabs::onChangeEditLength);
    connect(m_distances[1], &LineEditDouble::valueEdited, this, &DlgSyncGeoTabs::onChangeEditWidth);
    connect(m_distances[2], &LineEditDouble::valueEdited, this, &DlgSyncGeoTabs::onChangeEditHeight);
}

DlgSyncGeoTabs::~DlgSyncGeoTabs() = default;

void DlgSyncGeoTabs::onButtonSyncShapes()
{
    const QString name = m_shape->getText().trimmed();
    if (name.isEmpty())
        return;
    m_controller->setAllShapes(name.toStdString());
    m_set[Shapes]->setEnabled(false);
}

void DlgSyncGeoTabs::syncDistance(int row)
{
    const double mm = m_distances[row - Lengths]->value();
    if (!(mm > 0.0))
        return;
    if (row == Lengths)
        m_controller->setAllLengths(mm);
    else if (row == Widths)
        m_controller->setAllWidths(mm);
    else
        m_controller->setAllHeights(mm);
    m_set[row]->setEnabled(false);
}

void DlgSyncGeoTabs::onButtonSyncLenghts()
{
    syncDistance(Lengths);
}

void DlgSyncGeoTabs::onButtonSyncWidths()
{
    syncDistance(Widths);
}

void DlgSyncGeoTabs::onButtonSyncHeights()
{
    syncDistance(Heights);
}

void DlgSyncGeoTabs::onButtonSyncZPositions()
{
    m_controller->setAllZPositions(m_zPosition->currentId());
    m_set[ZPositions]->setEnabled(false);
}

void DlgSyncGeoTabs::onChangeComboShape()
{
    m_set[Shapes]->setEnabled(m_shape->count() > 0);
}

void DlgSyncGeoTabs::onChangeComboZPosition()
{
    m_set[ZPositions]->setEnabled(!m_controller->usesRotationAxis());
}

void DlgSyncGeoTabs::onChangeEditLength()
{
    m_set[Lengths]->setEnabled(true);
}

void DlgSyncGeoTabs::onChangeEditWidth()
{
    m_set[Widths]->setEnabled(true);
}

void DlgSyncGeoTabs::onChangeEditHeight()
{
    m_set[Heights]->setEnabled(true);
}

void DlgSyncGeoTabs::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(syncGeoTabsGeometryKey);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
