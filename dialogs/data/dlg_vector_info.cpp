#include "dialogs/data/dlg_vector_info.h"

#include "dialogs/data/vector_info_facts.h"
#include "foundation/text/path_utils_qt.h"
#include "ui/toolkit/display_preferences.h"
#include "ui/toolkit/label.h"
#include "vector/vector_data.h"

#include "foundation/preferences/preferences.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QVBoxLayout>

namespace kelvora {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(DlgVectorInfo)
};

const QString geometryKey = QStringLiteral("DlgVectorInfo");

} // namespace

DlgVectorInfo::DlgVectorInfo(VectorData* vectorData, QWidget* parent) : DlgBase(parent), m_vectorData(vectorData)
{
    setObjectName(QStringLiteral("DlgVectorInfo"));
    setWindowTitle(Text::tr("Vector Information"));
    resize(365, 245);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const QString captions[5] = {Text::tr("Path:"), Text::tr("Type:"), Text::tr("Size:"), Text::tr("Number of curves:"),
                                 Text::tr("Number of points:")};
    for (int row = 0; row < 5; ++row) {
        grid->addWidget(new Label(captions[row], this), row, 0);
        m_values[row] = new Label(this);
        m_values[row]->setTextFormat(Qt::PlainText); // file names come from the user's disk
        grid->addWidget(m_values[row], row, 1, 1, 4);
    }
    grid->addWidget(new Label(Text::tr("Dimensions:"), this), 5, 0, Qt::AlignTop);
    m_unitCaption = new Label(QStringLiteral("[inch]"), this);
    grid->addWidget(m_unitCaption, 5, 1);
    const QString columns[3] = {Text::tr("Min"), Text::tr("Max"), Text::tr("Delta")};
    const QString axes[3] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    for (int column = 0; column < 3; ++column)
        grid->addWidget(new Label(columns[column], this), 5, 2 + column, Qt::AlignRight);
    for (int axis = 0; axis < 3; ++axis) {
        grid->addWidget(new Label(axes[axis], this), 6 + axis, 1);
        for (int column = 0; column < 3; ++column) {
            m_dimensions[axis][column] = new LabelDoubleDistance(this);
            m_dimensions[axis][column]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(m_dimensions[axis][column], 6 + axis, 2 + column);
        }
    }
    grid->setColumnStretch(1, 1);
    for (int column = 2; column < 5; ++column)
        grid->setColumnStretch(column, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addStretch();
    layout->addWidget(line);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);

    const QString path = toNativeAbsolutePath(m_vectorData->getFilePath());
    const QFileInfo file(path);
    m_values[0]->setText(path);
    m_values[1]->setText(file.suffix().toUpper());
    m_values[2]->setText(kilobyteText(file.exists() ? file.size() : 0));
    const VectorCurveCounts counts = countVectorCurves(*m_vectorData);
    m_values[3]->setText(Text::tr("%1 (%2 open, %3 closed, %4 single points)")
                             .arg(counts.curves)
                             .arg(counts.open)
                             .arg(counts.closed)
                             .arg(counts.singlePoints));
    m_values[4]->setText(QString::number(counts.points));
    if (!displayPreferences().isInch())
        m_unitCaption->setText(QStringLiteral("[mm]"));

    const Box3D box = m_vectorData->getLoadedBoundingBox();
    const double low[3] = {box.minX, box.minY, box.minZ};
    const double high[3] = {box.maxX, box.maxY, box.maxZ};
    for (int axis = 0; axis < 3; ++axis) {
        // An empty box holds its sentinels (max below min): show zeros, not those numbers.
        const bool empty = high[axis] < low[axis];
        m_dimensions[axis][0]->setValue(empty ? 0.0 : low[axis]);
        m_dimensions[axis][1]->setValue(empty ? 0.0 : high[axis]);
        m_dimensions[axis][2]->setValue(empty ? 0.0 : high[axis] - low[axis]);
    }

    restoreWindowGeometry(geometryKey);
    connectAccept(buttons);
}

DlgVectorInfo::~DlgVectorInfo() = default;

void DlgVectorInfo::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(geometryKey);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
