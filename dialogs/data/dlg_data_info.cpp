/*
 * Lays out one grid of captions and values that derived dialogs fill through showFile, showExtent
 * and valueLabel. The constructor creates the labels and leaves the values unset, so a derived
 * constructor calls these methods in its body, after the base is built. The labels live in
 * m_values by row and in m_dimensions by axis and column, and they are children of the dialog,
 * which deletes them. The window key names both the object and the stored geometry.
 */
#include "dialogs/data/dlg_data_info.h"

#include "dialogs/data/data_info_facts.h"
#include "foundation/preferences/preferences.h"
#include "foundation/text/path_utils_qt.h"
#include "ui/toolkit/dialog_button_row.h"
#include "ui/toolkit/display_preferences.h"
#include "ui/toolkit/label.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QVBoxLayout>

namespace kelvora {

namespace {

struct DataInfoText {
    Q_DECLARE_TR_FUNCTIONS(DlgDataInfo)
};

} // namespace

DlgDataInfo::DlgDataInfo(const QString& title, const QString& windowKey, const QStringList& moreCaptions,
                         QWidget* parent)
    : DlgBase(parent), m_windowKey(windowKey)
{
    setObjectName(windowKey);
    setWindowTitle(title);
    resize(365, 245);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const QStringList captions =
        QStringList{DataInfoText::tr("Path:"), DataInfoText::tr("Type:"), DataInfoText::tr("Size:")} + moreCaptions;
    // The extent table starts below the caption rows: with three extra captions there are 6 rows,
    // so its heading is row 6 and the axes X, Y and Z are rows 7 to 9.
    const int rows = int(captions.size());
    for (int row = 0; row < rows; ++row) {
        grid->addWidget(new Label(captions[row], this), row, 0);
        // One label is appended per row in order, so the index in m_values equals the grid row.
        m_values.push_back(new Label(this));
        m_values.back()->setTextFormat(Qt::PlainText); // file names come from the user's disk
        // The value spans columns 1 to 4, the full width of the extent table below, so that a long
        // path has room.
        grid->addWidget(m_values.back(), row, 1, 1, 4);
    }
    grid->addWidget(new Label(DataInfoText::tr("Dimensions:"), this), rows, 0, Qt::AlignTop);
    m_unitCaption = new Label(displayPreferences().isInch() ? QStringLiteral("[inch]") : QStringLiteral("[mm]"), this);
    grid->addWidget(m_unitCaption, rows, 1);
    const QString columns[3] = {DataInfoText::tr("Min"), DataInfoText::tr("Max"), DataInfoText::tr("Delta")};
    const QString axes[3] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    for (int column = 0; column < 3; ++column)
        grid->addWidget(new Label(columns[column], this), rows, 2 + column, Qt::AlignRight);
    for (int axis = 0; axis < 3; ++axis) {
        grid->addWidget(new Label(axes[axis], this), rows + 1 + axis, 1);
        for (int column = 0; column < 3; ++column) {
            m_dimensions[axis][column] = new LabelDoubleDistance(this);
            m_dimensions[axis][column]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(m_dimensions[axis][column], rows + 1 + axis, 2 + column);
        }
    }
    grid->setColumnStretch(1, 1);
    for (int column = 2; column < 5; ++column)
        grid->setColumnStretch(column, 1);

    layout->addStretch();
    QDialogButtonBox* buttons = addButtonRow(layout, this, QDialogButtonBox::Ok);
    // Restoring follows the resize above; the other way round the default size would replace the
    // stored one.
    restoreWindowGeometry(m_windowKey);
    connectAccept(buttons);
}

DlgDataInfo::~DlgDataInfo() = default;

// The type is what follows the last dot, in capitals: "plate.tar.gz" shows GZ, and a name without
// a dot shows nothing.
void DlgDataInfo::showFile(const std::string& utf8Path)
{
    const QString path = toNativeAbsolutePath(utf8Path);
    const QFileInfo file(path);
    m_values[0]->setText(path);
    m_values[1]->setText(file.suffix().toUpper());
    m_values[2]->setText(kilobyteText(file.exists() ? file.size() : 0));
}

void DlgDataInfo::showExtent(const Box3D& box)
{
    const double low[3] = {box.minX, box.minY, box.minZ};
    const double high[3] = {box.maxX, box.maxY, box.maxZ};
    // Each axis is judged by itself. From 5 to 12 it shows 5, 12 and 7; equal ends are not empty
    // and give their value twice with Delta 0.
    for (int axis = 0; axis < 3; ++axis) {
        // An empty box holds its sentinels (max below min): show zeros, not those numbers.
        const bool empty = high[axis] < low[axis];
        m_dimensions[axis][0]->setValue(empty ? 0.0 : low[axis]);
        m_dimensions[axis][1]->setValue(empty ? 0.0 : high[axis]);
        m_dimensions[axis][2]->setValue(empty ? 0.0 : high[axis] - low[axis]);
    }
}

void DlgDataInfo::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(m_windowKey);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
