/*
 * Plain functions without state: one walks the curves of a vector data once and sorts them by
 * point count and closedness, the other turns a byte count into display text.
 */
#include "dialogs/data/data_info_facts.h"

#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <QCoreApplication>
#include <QLocale>

namespace kelvora {

namespace {

struct DataInfoFactsText {
    Q_DECLARE_TR_FUNCTIONS(DlgVectorInfo)
};

} // namespace

VectorCurveCounts countVectorCurves(const VectorData& data)
{
    VectorCurveCounts counts;
    counts.curves = data.curveCount();
    counts.points = data.pointCount();
    for (int i = 0; i < data.curveCount(); ++i) {
        const Polyline& curve = *data.curve(i);
        const int n = curve.count();
        if (n == 1)
            ++counts.singlePoints;
        // Closedness is tested before the point count, so a curve without points that is not
        // closed adds to curves alone.
        if (curve.isClosedOrNearlyClosed())
            ++counts.closed;
        else if (n > 1)
            ++counts.open;
    }
    return counts;
}

QString kilobyteText(std::int64_t bytes)
{
    // Adding 512 before the integer division does the rounding: 511 bytes give 0, 512 give 1, 1536
    // give 2.
    const std::int64_t kb = bytes < 0 ? 0 : (bytes + 512) / 1024;
    // The English format whatever the user's locale: the text shows "1,234".
    return DataInfoFactsText::tr("%1 KB").arg(QLocale(QLocale::English).toString(static_cast<qlonglong>(kb)));
}

} // namespace kelvora
