// The part section of the project report: rotation-axis use, placement of the data, material
// block, zero point, simulation and the estimated time, then each operation.
#include "views/print/print_data.h"
#include "views/print/print_data_text.h"

#include "drivers/milling_machine.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "ui/toolkit/printf_text.h"
#include "ui/toolkit/txt.h"
#include "vector/vector_settings.h"

#include <cstdlib>

namespace kelvora {

namespace {

// Maps the stored number of the material block method to its translated label. The numbers must
// stay in step with what block.method() returns; an unlisted one gives an empty string, so the
// report row keeps its heading and shows a blank value.
QString blockMethodText(int method)
{
    switch (method) {
    case 0: return PrintDataText::tr("Use whole geometry");
    case 1: return PrintDataText::tr("Custom block");
    case 2: return PrintDataText::tr("Use upper half of geometry");
    case 3: return PrintDataText::tr("Use all CAD data");
    case 4: return PrintDataText::tr("Custom sizes");
    default: return QString();
    }
}

// Works like blockMethodText, for support tabs. Method 0 is the "None" case, which
// printGeometryBlock also tests to decide whether a tab count is printed.
QString tabMethodText(int method)
{
    switch (method) {
    case 0: return PrintDataText::tr("None");
    case 1: return PrintDataText::tr("Default");
    case 2: return PrintDataText::tr("Custom");
    case 3: return PrintDataText::tr("Tabs of first part");
    default: return QString();
    }
}

// Picks a label by method number and fills in the axis letter. Methods 1 and 2 mean different
// things for Z than for X and Y, hence the zAxis flag. For example, method 1 gives "Top of part is
// zero" for Z, but "To positive X for material block" for X. Number 5 has no label here;
// printZeroPoint remaps it for Y before calling.
QString translationMethodText(int method, bool zAxis, const QString& axis)
{
    QString text;
    switch (method) {
    case 0: text = PrintDataText::tr("None: Use %1 zero position of CAD-geometry"); break;
    case 1:
        text =
            zAxis ? PrintDataText::tr("Top of part is zero") : PrintDataText::tr("To positive %1 for material block");
        break;
    case 2:
        text = zAxis ? PrintDataText::tr("Bottom of part is zero")
                     : PrintDataText::tr("To positive %1 for cutterpositions");
        break;
    case 3: text = PrintDataText::tr("Use %1 center of material block"); break;
    case 4: text = PrintDataText::tr("Use custom %1 value"); break;
    case 6: text = PrintDataText::tr("To negative %1 for material block"); break;
    default: return QString();
    }
    // The Z texts of methods 1 and 2 have no placeholder, and QString::arg() logs a warning when
    // there is nothing to replace, so arg() is called only if "%1" is present.
    return text.contains(QStringLiteral("%1")) ? text.arg(axis) : text;
}

// The sign of the factor carries the direction of the ratio: 3 becomes "1:3", while -4 becomes
// "4:1".
QString ratioText(int factor)
{
    return factor >= 1 ? QStringLiteral("1:%1").arg(factor) : QStringLiteral("%1:1").arg(std::abs(factor));
}

} // namespace

// The line parameter is an in-out cursor: each row is written at its current value and then
// advances it, and the caller gets back the position after the part. Calls that pass plain line
// put a label and its value on the same row, so only the last call for a row may increment.
void PrintData::printPart(Part& part, int& line)
{
    const MillingMachine* machine = m_project->millingMachine();
    const bool rotary = part.useRotationAxis();
    // The column layout follows the part's own rotary flag, not the machine's abilities, and is
    // set before any row is printed.
    setColumns(rotary);
    printText(PrintDataText::tr("Part") + QStringLiteral(":  ") + QString::fromStdString(part.name()), 0, line++);
    // The project may have no machine, so the pointer is tested first; without one, neither axis
    // row appears.
    if (machine && machine->getHasRotationAxis())
        printYesNoRow(PrintDataText::tr("Uses rotation axis"), 1, rotary, line++);
    if (machine && machine->getHas5thAxis())
        printYesNoRow(PrintDataText::tr("Uses rotation axis tilt option"), 1, part.useTiltOption(), line++);
    ++line;
    printTextRow(QString(), 0, line++, QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"));

    // These three blocks print nothing and leave line unchanged when the project lacks their kind
    // of data, so no gap appears for a missing block.
    printGeometryBlock(part, rotary, line);
    printBitmapBlock(part, line);
    printVectorBlock(part, line);

    const MaterialBlock& block = part.materialBlock();
    printText(PrintDataText::tr("Material block"), 1, line);
    printText(blockMethodText(block.method()), 3, line++);
    // The extra R heading has to match withRadius in the two box rows below, which is also set
    // from rotary.
    if (rotary)
        printTextRow(QString(), 0, line++, QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"),
                     QStringLiteral("R"));
    else
        printTextRow(QString(), 0, line++, QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"));
    printBoxRow(
        PrintDataText::tr("Material minimum"), 1, line++,
        {.x = block.minX(), .y = block.minY(), .z = block.minZ(), .withRadius = rotary, .radius = block.minR()});
    printBoxRow(
        PrintDataText::tr("Material maximum"), 1, line++,
        {.x = block.maxX(), .y = block.maxY(), .z = block.maxZ(), .withRadius = rotary, .radius = block.maxR()});
    printText(PrintDataText::tr("Zero-point"), 1, line++);
    printZeroPoint(part, rotary, line);

    printIntRow(PrintDataText::tr("Simulation resolution"), part.simulationResolution(), line++);
    // Each tolerance is listed only when its check is switched on, since it has no effect on the
    // report otherwise.
    if (part.simulationCheckForRemoved())
        printDistanceRow(PrintDataText::tr("Simulation tolerance for removed"), 3, line++,
                         part.simulationToleranceForRemoved());
    if (part.simulationCheckForRest())
        printDistanceRow(PrintDataText::tr("Simulation tolerance for rest"), 3, line++,
                         part.simulationToleranceForRest());
    ++line;
    printText(PrintDataText::tr("Estimated milling time: "), 1, line);
    // Any total below one second, including zero, is reported as not calculated; from 1 upwards
    // the duration is formatted.
    const std::int64_t seconds = part.millingTimeTotal();
    printText(seconds < 1 ? QStringLiteral("(") + PrintDataText::tr("toolpath not calculated yet") + QStringLiteral(")")
                          : ::Txt::formatDuration(seconds),
              3, line++);
    for (int i = 0; i < part.numberOfOperations(); ++i)
        printOperation(*part.operation(i), line);
}

void PrintData::printGeometryBlock(const Part& part, bool rotary, int& line)
{
    if (!m_project->isGeometryDataPresent())
        return;
    const PartGeometrySettings& g = part.geometrySettings();
    printText(PrintDataText::tr("Geometry Settings:"), 1, line++);
    printScaleRow(PrintDataText::tr("Scale"), g.scaleX(), g.scaleY(), g.scaleZ(), line++);
    printYesNo3Row(PrintDataText::tr("Mirror"), g.mirrorX(), g.mirrorY(), g.mirrorZ(), line++);
    printAngleRow(PrintDataText::tr("Rotation"), line++, g.rotationX(), g.rotationY(), g.rotationZ());
    // Inverse milling is left out for parts that use the rotation axis.
    if (!rotary)
        printYesNoRow(PrintDataText::tr("Inverse milling"), 2, g.inverseMilling(), line++);
    printYesNoRow(PrintDataText::tr("Center geometry"), 2, g.centeringGeometry(), line++);
    printText(PrintDataText::tr("Support tabs"), 2, line);
    printText(tabMethodText(part.geometryTabMethod()), 3, line++);
    if (part.geometryTabMethod() != 0)
        printIntRow(PrintDataText::tr("Number of support tabs"), part.geometryTabs().count(), line++);
    // Position 5 is used here, where rows starting with an X value pass 3, because this single
    // value is a Z height.
    printDistanceRow(PrintDataText::tr("Level of ambient area"), 5, line++, part.ambientLevel());
    ++line;
}

void PrintData::printBitmapBlock(const Part& part, int& line)
{
    if (!m_project->isBitmapDataPresent())
        return;
    const BitmapSettings& b = part.bitmapSettings();
    printText(PrintDataText::tr("Bitmap Settings:"), 1, line++);
    // Captures line by reference, so calling it moves the cursor of the whole report on by one
    // row.
    auto method = [&](const QString& text) {
        printText(PrintDataText::tr("Dimension method"), 2, line);
        printText(text, 3, line++);
    };
    // Each method shows only the values that belong to it. Methods 2 and 4 differ in their label
    // but both read b.dpi(). An unknown number prints no method row, and the common settings below
    // still follow.
    switch (b.sizeMethod()) {
    case 1:
        method(PrintDataText::tr("From precision scale 'pixel size : path distance'"));
        printTextRow(PrintDataText::tr("Precision scale"), 2, line++, ratioText(b.precisionFactorX()),
                     ratioText(b.precisionFactorY()));
        break;
    case 2:
        method(PrintDataText::tr("Use DPI from bitmap file"));
        printIntRow(PrintDataText::tr("DPI"), b.dpi(), line++);
        break;
    case 4:
        method(PrintDataText::tr("Use custom DPI"));
        printIntRow(PrintDataText::tr("DPI"), b.dpi(), line++);
        break;
    case 3:
        method(PrintDataText::tr("Custom"));
        printDistanceRow(PrintDataText::tr("Bitmap size"), 3, line++, b.sizeX(), b.sizeY());
        break;
    default: break;
    }
    printYesNoRow(PrintDataText::tr("Keep aspect ratio"), 2, b.keepAspectRatio(), line++);
    printDistanceRow(PrintDataText::tr("Panning"), 3, line++, b.panningX(), b.panningY());
    printDistanceRow(PrintDataText::tr("Z Value for white"), 5, line++, b.zDepthWhite());
    printDistanceRow(PrintDataText::tr("Z Value for black"), 5, line++, b.zDepthBlack());
    // The setting alone is not enough: without geometry in the project there is nothing to project
    // onto, so the row then says no even if the option is on.
    printYesNoRow(PrintDataText::tr("Project bitmap relief on 3D part geometry"), 2,
                  b.projectOnGeometry(true) && m_project->isGeometryDataPresent(), line++);
    ++line;
}

void PrintData::printVectorBlock(const Part& part, int& line)
{
    if (!m_project->isVectorDataPresent())
        return;
    const VectorSettings& v = part.vectorSettings();
    printText(PrintDataText::tr("Vector Settings:"), 1, line++);
    printScaleRow(PrintDataText::tr("Scale"), v.getScaleX(), v.getScaleY(), v.getScaleZ(), line++);
    printYesNo3Row(PrintDataText::tr("Mirror"), v.getMirrorX(), v.getMirrorY(), v.getMirrorZ(), line++);
    // Vector data is rotated about Z only, so a single angle is passed, unlike the three in
    // printGeometryBlock.
    printAngleRow(PrintDataText::tr("Rotation"), line++, v.getRotationZ());
    printDistanceRow(PrintDataText::tr("Panning"), 3, line++, v.getPanX(), v.getPanY());
    ++line;
}

// Has two forms. With the tilt option, the X offset is derived from a distance to the material
// block and the function returns early; otherwise the method for each axis is listed, followed by
// the resulting translation.
void PrintData::printZeroPoint(const Part& part, bool rotary, int& line)
{
    if (part.useTiltOption()) {
        printDistanceRow(PrintDataText::tr("Distance to material block"), 3, line++, part.translationDist2Part());
        // Shifts the block so that its lowest X lies at the requested distance from zero. With a
        // distance of 10 and a minimum X of -25, the translation is 10 - (-25) = 35, and -25 + 35
        // gives 10 again.
        printDistanceRow(PrintDataText::tr("Resulting X translation"), 3, line++,
                         part.translationDist2Part() - part.materialBlock().minX());
        return;
    }
    auto method = [&](const QString& label, const QString& text) {
        printText(label, 2, line);
        printText(text, 3, line++);
    };
    method(PrintDataText::tr("X Translation method"),
           translationMethodText(part.translationMethodX(), false, QStringLiteral("X")));
    if (!rotary) {
        // For Y, method 5 is shown with the same text as 6, "To negative Y for material block".
        // Passed on unchanged, 5 would reach the default case and leave the value blank.
        const int y = part.translationMethodY() == 5 ? 6 : part.translationMethodY();
        method(PrintDataText::tr("Y Translation method"), translationMethodText(y, false, QStringLiteral("Y")));
    }
    method(PrintDataText::tr("Z Translation method"),
           translationMethodText(part.translationMethodZ(), true, QStringLiteral("Z")));
    // On rotary parts the Y column is kept and headed "-" rather than removed, so that Z stays in
    // third place, above its value in the row below.
    printTextRow(QString(), 0, line++, QStringLiteral("X"), rotary ? QStringLiteral("-") : QStringLiteral("Y"),
                 QStringLiteral("Z"));
    // kNotApplicable fills the Y slot for rotary parts; leaving the argument out would move the Z
    // translation into the Y position.
    printDistanceRow(PrintDataText::tr("Translation"), 3, line++, part.translationX(),
                     rotary ? kNotApplicable : part.translationY(), part.translationZ());
}

} // namespace kelvora
