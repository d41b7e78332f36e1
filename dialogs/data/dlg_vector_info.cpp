/*
 * Fills the information rows for one vector file: the base class lays out the dialog, while this
 * class counts the curves and hands over the path and the extent.
 */
#include "dialogs/data/dlg_vector_info.h"

#include "dialogs/data/data_info_facts.h"
#include "ui/toolkit/label.h"
#include "vector/vector_data.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

struct VectorInfoText {
    Q_DECLARE_TR_FUNCTIONS(DlgVectorInfo)
};

} // namespace

DlgVectorInfo::DlgVectorInfo(VectorData* vectorData, QWidget* parent)
    : DlgDataInfo(VectorInfoText::tr("Vector Information"), QStringLiteral("DlgVectorInfo"),
                  {VectorInfoText::tr("Number of curves:"), VectorInfoText::tr("Number of points:")}, parent)
{
    showFile(vectorData->getFilePath());
    // One count feeds both rows. Labels 3 and 4 continue after the path, type and size rows at 0
    // to 2, in the order of the two captions given to the base class.
    const VectorCurveCounts counts = countVectorCurves(*vectorData);
    valueLabel(3)->setText(VectorInfoText::tr("%1 (%2 open, %3 closed, %4 single points)")
                               .arg(counts.curves)
                               .arg(counts.open)
                               .arg(counts.closed)
                               .arg(counts.singlePoints));
    valueLabel(4)->setText(QString::number(counts.points));
    showExtent(vectorData->getLoadedBoundingBox());
}

DlgVectorInfo::~DlgVectorInfo() = default;

} // namespace kelvora
