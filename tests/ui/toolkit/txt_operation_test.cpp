// The warnings of a vector operation as the user reads them: the figures of the box come from
// the operation itself, so a box that warns of depth below or curves outside the block says
// how far, and every warning the operation reports has its text.

#include "ui/toolkit/txt.h"

#include "foundation/math/box3d.h"
#include "model/part/material_block.h"
#include "model/project/item_warning.h"
#include "model/vector/vector_operation_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvora {
namespace {

// 100 x 50 mm, 20 mm thick, its top at Z 0.
const Box3D kBlock = Box3D::fromValues(0.0, 0.0, -20.0, 100.0, 50.0, 0.0);

QString belowSentence(double mm)
{
    return QString("The current machining depth Z-value goes %1 below the material block.")
        .arg(QString::fromStdString(::Txt::formatDistanceWithUnit(mm)));
}

QString outsideSentence(double mm)
{
    return QString("The selected curves of the operation go %1 outside of the material block.")
        .arg(QString::fromStdString(::Txt::formatDistanceWithUnit(mm)));
}

TEST_F(VectorOperationTest, EveryReportedWarningHasItsTextWithTheMeasuredFigures)
{
    part->materialBlock().setCustom(true, kBlock, 0.0, 0.0);
    struct Case {
        const char* name;
        double squareX;       // a 20 mm square at Y 10
        double depthZ;        // the machining depth below the block top
        QString blockWarning; // the text of warning 3009; empty: not reported
    };
    const Case cases[] = {
        {"inside, 5 mm deep", 10.0, -5.0, {}},
        {"25 mm deep in a 20 mm block", 10.0, -25.0, belowSentence(5.0)},
        {"10 mm over the block's right side", 90.0, -5.0, outsideSentence(10.0)},
        {"both: the depth is warned about, and both are said", 90.0, -25.0,
         belowSentence(5.0) + "\n" + outsideSentence(10.0)},
        {"deeper than the flute as well", 10.0, -250.0, belowSentence(230.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project->removeAllVectorData(false);
        addCurves({{square(c.squareX, 10.0, 20.0), true, "A"}});
        vop->setProfilingSelection(VectorOperation::kSelectAll, {}, "");
        vop->setMachiningDepthZ(c.depthZ);
        QString blockText;
        for (const ItemWarning& warning : vop->getWarnings()) {
            const QString text = ::Txt::getOperationWarningText(*vop, warning.code);
            EXPECT_FALSE(text.trimmed().isEmpty()) << "warning " << warning.code << " (" << warning.key << ")";
            if (warning.code == 3009)
                blockText = text;
        }
        EXPECT_EQ(blockText.toStdString(), c.blockWarning.toStdString());
    }
}

} // namespace
} // namespace kelvora
