/*
 * Builds a small form that asks for a reference colour and a tolerance and keeps both answers in
 * the user settings. The constructor lays out the controls, colours two swatches from the
 * project's bitmap, binds the radio group and the spin box to their settings keys and loads the
 * stored values. storeData later writes the same two bound fields back, so the keys and defaults
 * stand in one place, the bind calls. The window geometry goes its own way, restored in the
 * constructor and saved in closeEvent.
 */
#include "dialogs/data/dlg_bitmap_contour_color_tolerance.h"

#include "foundation/settings/user_settings.h"
#include "geometry/bitmap_data.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "ui/toolkit/dialog_button_row.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/small_widgets.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

struct BitmapContourColorToleranceText {
    Q_DECLARE_TR_FUNCTIONS(DlgBitmapContourColorTolerance)
};

const QString contourToleranceGeometryKey = QStringLiteral("DlgBitmapContourColorTolerance");
const char* const toleranceKey = "BitmapContourColorTolerancePerc";
const char* const selectionKey = "BitmapContourColorSelection";

// Maps a grey value of 0.0 to 1.0 to an opaque colour with equal channels, rounding to the nearest
// step: 0.5 gives 127.5 and so 128. A value outside that range would leave the 0 to 255 that
// QColor accepts.
QColor grey(double value)
{
    const int g = qRound(value * 255.0);
    return QColor(g, g, g);
}

} // namespace

DlgBitmapContourColorTolerance::DlgBitmapContourColorTolerance(Part* part, QWidget* parent)
    : DlgBase(parent), m_part(part), m_group(new RadioGroup(this))
{
    setObjectName(QStringLiteral("DlgBitmapContourColorTolerance"));
    setHelpTopic(QStringLiteral("hidd_bitmap_contour_tolerance.htm"));
    setWindowTitle(BitmapContourColorToleranceText::tr("Bitmap Contour Generation"));
    resize(400, 138);
    setMinimumWidth(320);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    auto* highest = new QRadioButton(BitmapContourColorToleranceText::tr("Use highest Z-value color in bitmap"), this);
    auto* lowest = new QRadioButton(BitmapContourColorToleranceText::tr("Use lowest Z-value color in bitmap"), this);
    auto* buttons = new QButtonGroup(this);
    // The ids are given explicitly because QButtonGroup would otherwise hand out negative ones of
    // its own, starting at -2.
    buttons->addButton(highest, 1);
    buttons->addButton(lowest, 0);
    m_group->setButtonGroup(buttons);
    m_highest = new ColorBox(this);
    m_lowest = new ColorBox(this);
    m_tolerance = new DoubleSpinBox(this);
    m_tolerance->setRange(0.0, 100.0);
    m_tolerance->setDecimals(2);
    grid->addWidget(highest, 0, 0);
    grid->addWidget(m_highest, 0, 1);
    grid->addWidget(lowest, 1, 0);
    grid->addWidget(m_lowest, 1, 1);
    grid->addWidget(new QLabel(BitmapContourColorToleranceText::tr("Color tolerance"), this), 2, 0);
    grid->addWidget(m_tolerance, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), this), 2, 2);
    grid->setColumnStretch(0, 1);
    setTabOrder(highest, lowest);
    setTabOrder(lowest, m_tolerance);

    QDialogButtonBox* box =
        addButtonRow(layout, this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);

    // The swatches only show; an absent or empty bitmap counts as lightest 0, darkest 1.
    const KvProject* project = m_part->project();
    // The project may be null here, but the part may not: its bitmap settings are read below
    // without a check.
    const BitmapData* bitmap = project ? project->bitmapData() : nullptr;
    const double lightest = bitmap ? bitmap->maxGreyValue() : 0.0;
    const double darkest = bitmap ? bitmap->minGreyValue() : 1.0;
    const bool whiteHigher = m_part->bitmapSettings().isWhiteAboveBlack();
    // With grey values from 0.2 to 0.8 and white above black, the highest swatch gets grey 204 and
    // the lowest 51; with black above white the two swap.
    m_highest->setColor(grey(whiteHigher ? lightest : darkest));
    m_lowest->setColor(grey(whiteHigher ? darkest : lightest));

    box->button(QDialogButtonBox::Ok)->setText(BitmapContourColorToleranceText::tr("Generate"));
    restoreWindowGeometry(contourToleranceGeometryKey);
    // The choice is remembered for the next generation, not kept with the part.
    m_fields
        .bind(
            m_tolerance, [](const UserSettings& s) { return s.value(toleranceKey, 0.0).toDouble(); },
            [](UserSettings& s, double percent) { s.setValue(toleranceKey, percent); }, 0.0)
        .bind(
            m_group, [](const UserSettings& s) { return s.value(selectionKey, 0).toInt(); },
            [](UserSettings& s, int choice) { s.setValue(selectionKey, choice); }, 0);
    // Loading comes after both bind calls, because it works on the fields bound so far.
    m_fields.load(UserSettings(QStringLiteral("Settings")));
    connectButtonBox(box);
}

DlgBitmapContourColorTolerance::~DlgBitmapContourColorTolerance() = default;

// Opens the same "Settings" group the constructor loaded from, so the next dialog starts with the
// values stored here.
void DlgBitmapContourColorTolerance::storeData()
{
    UserSettings settings(QStringLiteral("Settings"));
    m_fields.store(settings);
}

void DlgBitmapContourColorTolerance::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(contourToleranceGeometryKey);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
