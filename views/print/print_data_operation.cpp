// The operation section of the project report: kind and name, cutter, speeds, the 3D strategy
// and area rows or the vector rows, collision checks, chaining, NC commands and the time.
#include "views/print/print_data.h"
#include "views/print/print_data_text.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "model/operation/bitmap_operation.h"
#include "model/project/kv_project.h"
#include "model/operation/nc_command_set.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/printf_text.h"
#include "ui/toolkit/txt.h"
#include "vector/extra_curves.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace kelvora {

namespace {

// Anything below one second counts as not calculated, so a time of 0 prints the bracketed remark
// instead of a duration.
QString notCalculatedOr(std::int64_t seconds)
{
    return seconds < 1 ? QStringLiteral("(") + PrintDataText::tr("toolpath not calculated yet") + QStringLiteral(")")
                       : ::Txt::formatDuration(seconds);
}

// The 3D operation's cutting direction and the vector pocketing and V-carving directions share
// these numbers and texts.
QString directionText(int direction)
{
    // Other numbers give an empty text; the row then keeps its label and shows no value. The text
    // functions below treat unknown numbers the same way.
    switch (direction) {
    case 0: return PrintDataText::tr("Meander");
    case 1: return PrintDataText::tr("Conventional");
    case 2: return PrintDataText::tr("Climb");
    default: return QString();
    }
}

// Differs from directionText only at 0, which means the shortest route here instead of meandering.
// It serves profiles cut beside the curve and the finishing profile.
QString routeText(int direction)
{
    switch (direction) {
    case 0: return PrintDataText::tr("Shortest route");
    case 1: return PrintDataText::tr("Conventional");
    case 2: return PrintDataText::tr("Climb");
    default: return QString();
    }
}

// Shared by the tab and dogbone methods. Their caller tests for the same 2 (Custom) to decide
// whether a count row follows.
QString noneDefaultCustom(int method)
{
    switch (method) {
    case 0: return PrintDataText::tr("None");
    case 1: return PrintDataText::tr("Default");
    case 2: return PrintDataText::tr("Custom");
    default: return QString();
    }
}

// Builds the strategy text from two values: the main strategy picks out the parallel family, and
// the stored type tells the variants apart.
QString strategyText(const Operation& op, bool rotary)
{
    const int type = op.storedStrategy();
    if (op.mainStrategy() == Operation::Parallel) {
        // The axis comes first and the reversal is added after it. On a rotary part
        // ParallelYReversed becomes "Parallel, around A-axis reversed"; the two X variants read
        // the same with or without a rotation axis.
        QString text =
            type == ParallelX || type == ParallelXReversed
                ? PrintDataText::tr("Parallel, along X-axis")
                : (rotary ? PrintDataText::tr("Parallel, around A-axis") : PrintDataText::tr("Parallel, along Y-axis"));
        if (type == ParallelXReversed || type == ParallelYReversed)
            text += QLatin1Char(' ') + PrintDataText::tr("reversed");
        return text;
    }
    switch (type) {
    case BlockOutsideIn: return PrintDataText::tr("Block spiral, outside-in");
    case BlockInsideOut: return PrintDataText::tr("Block spiral, inside-out");
    case CrosswiseXY: return PrintDataText::tr("Crosswise");
    case WaterlineTopDown: return PrintDataText::tr("Waterline, top to bottom");
    case WaterlineBottomUp: return PrintDataText::tr("Waterline, bottom to top");
    case ContourOnly: return PrintDataText::tr("Contour");
    case RadialClockwise: return PrintDataText::tr("Radial clockwise");
    case RadialCounterClockwise: return PrintDataText::tr("Radial counter clockwise");
    case CircularOutsideIn: return PrintDataText::tr("Circular outside-in");
    case CircularInsideOut: return PrintDataText::tr("Circular inside-out");
    case OffsetOutsideIn: return PrintDataText::tr("Offset, outside-in");
    case OffsetInsideOut: return PrintDataText::tr("Offset, inside-out");
    default: return QString();
    }
}

QString areaMethodText(int method, bool bitmapOperation)
{
    switch (method) {
    case 0: return PrintDataText::tr("Use material block of part");
    case 1: return PrintDataText::tr("Custom rectangular");
    case 2: return PrintDataText::tr("Freeform");
    case 3: return PrintDataText::tr("Use bitmap area");
    case 4: return PrintDataText::tr("Use geometry area");
    // The same number refers to the first operation of the caller's own kind, so the text depends
    // on whether a bitmap operation is being printed.
    case 5:
        return bitmapOperation ? PrintDataText::tr("Use area of 1st bitmap operation")
                               : PrintDataText::tr("Use area of 1st geometry operation");
    case 6: return PrintDataText::tr("Use material block above rotation axis");
    default: return QString();
    }
}

QString skipAmbientText(int method)
{
    switch (method) {
    case 0: return PrintDataText::tr("No skipping");
    case 1: return PrintDataText::tr("Hor. skipping");
    case 2: return PrintDataText::tr("Hor. + Ver. skipping");
    case 3: return PrintDataText::tr("Total skipping");
    default: return QString();
    }
}

// Describes how the curves of one kind (profile, pocket, V-carve or drill) were chosen. The caller
// passes the count, because it comes from a different source for each kind. Three custom curves
// give "Custom : 3", four on a layer named Holes give "Layer 'Holes' : 4", and None shows no
// count.
QString selectionText(const VectorOperation& op, int kind, int count)
{
    const QString n = QString::number(count);
    switch (op.selectMethod(kind)) {
    case 0: return PrintDataText::tr("None");
    case 1: return PrintDataText::tr("Custom") + QStringLiteral(" : ") + n;
    case 2: return PrintDataText::tr("All") + QStringLiteral(" : ") + n;
    case 3: return PrintDataText::tr("Selection of 1st vector operation") + QStringLiteral(" : ") + n;
    case 4:
        return PrintDataText::tr("Layer '%1'").arg(QString::fromStdString(op.selectedLayer(kind)))
               + QStringLiteral(" : ") + n;
    default: return QString();
    }
}

} // namespace

// Prints one operation from its title to its estimated time and leaves line on the row after it.
// The rows follow two independent choices: the kind of operation and whether the cutter is a
// laser. 3D rows come before the collision checks, vector rows after them.
void PrintData::printOperation(OperationBase& operation, int& line)
{
    ++line;
    // These two flags also decide the static_casts below, so they must agree with the real class
    // of the object; a wrong answer would read it as another type.
    const bool vector = operation.isVectorOperation();
    const bool bitmap = operation.isBitmapOperation();
    const QString kind = vector   ? PrintDataText::tr("Vector Operation")
                         : bitmap ? PrintDataText::tr("Bitmap Operation")
                                  : PrintDataText::tr("Operation");
    printText(kind + QStringLiteral(":  ") + QString::fromStdString(operation.name()), 1, line++);
    ++line;

    const Cutter* cutter = operation.cutter();
    // Without a cutter this is false, so such an operation gets the spindle speed and the three
    // collision rows.
    const bool laser = cutter && cutter->isLaser();
    // An operation without a part is printed as not rotary.
    const bool rotary = operation.part() && operation.part()->useRotationAxis();
    printText(PrintDataText::tr("Cutter"), 2, line);
    if (cutter)
        printText(QString::fromStdString(cutter->getDisplayName()), 3, line);
    ++line;
    printIntRow(m_indent + PrintDataText::tr("Number in machine"), cutter ? cutter->getNumberInMachine() : INT_MAX,
                line++);
    printText(PrintDataText::tr("Feedrate"), 2, line);
    // The feedrate text depends on the machine, so without one the label stands alone. Moving line
    // on outside the condition keeps the row in both cases.
    if (const MillingMachine* machine = m_project->millingMachine())
        printText(::Txt::formatFeedrateWithUnit(*machine, operation.feedrate()), 3, line);
    ++line;
    if (vector && laser) {
        const auto& v = static_cast<const VectorOperation&>(operation);
        // For a vector operation with a laser, the spindle speed field carries the laser power, so
        // it is printed under that label as a plain number.
        printIntRow(PrintDataText::tr("Laser Power") + QLatin1Char(' ') + ::Txt::getSValueName(),
                    operation.spindlespeed(), line++);
        printIntRow(PrintDataText::tr("Laser Pass count"), v.laserPassCount(), line++);
    } else if (bitmap && laser) {
        // Bitmap engraving has two powers, one for white and one for black, in place of the single
        // value of a vector operation.
        const auto& b = static_cast<const BitmapOperation&>(operation);
        printText(PrintDataText::tr("Laser Method"), 2, line);
        printText(::Txt::getLaserBitmapModeName(b.laserMethod()), 3, line++);
        printPercentageRow(PrintDataText::tr("Laser Power") + QLatin1Char(' ') + PrintDataText::tr("white"),
                           b.laserPowerWhite(), line++);
        printPercentageRow(PrintDataText::tr("Laser Power") + QLatin1Char(' ') + PrintDataText::tr("black"),
                           b.laserPowerBlack(), line++);
        printDistanceRow(PrintDataText::tr("Laser Overscan"), 3, line++, b.laserOverscan());
        printIntRow(PrintDataText::tr("Laser Pass count"), b.laserPassCount(), line++);
    } else {
        // Also reached by a 3D operation that is neither vector nor bitmap, even when its cutter
        // is a laser.
        printText(PrintDataText::tr("Spindlespeed"), 2, line);
        // The formatter takes an unsigned number. Negative speeds are raised to 0 first, since -1
        // would otherwise turn into a huge value.
        printText(::Txt::formatSpindleSpeed(unsigned(std::max(0, operation.spindlespeed()))), 3, line++);
    }
    // Bitmap operations take this path too: they are cast to Operation and share the 3D rows.
    if (!vector)
        print3DRows(static_cast<const Operation&>(operation), rotary, line);
    if (laser) {
        // For a laser the collet flag answers for the nozzle, and the shaft and motor checks are
        // not listed.
        printYesNoRow(::Txt::getLaserNozzleCollisionDetectionName(), 2, operation.checkForColletCollision(), line++);
    } else {
        printYesNoRow(PrintDataText::tr("Shaft collision check"), 2, operation.checkForShaftCollision(), line++);
        printYesNoRow(PrintDataText::tr("Collet collision check"), 2, operation.checkForColletCollision(), line++);
        printYesNoRow(PrintDataText::tr("Motor collision check"), 2, operation.isMotorCollisionChecked(), line++);
    }
    if (vector)
        printVectorOperation(static_cast<const VectorOperation&>(operation), line);
    printDistanceRow(PrintDataText::tr("Free movement height"), 3, line++, operation.freeMovementHeight());
    printYesNoRow(PrintDataText::tr("Always stay low"), 2, operation.alwaysStayLow(), line++);
    // Only the direct successor is named, so the last operation of a chain has no such row.
    // printChains lists the chains as a whole.
    if (const OperationBase* next = operation.chainedOperation()) {
        const std::string partName = next->part() ? next->part()->name() : std::string();
        printText(PrintDataText::tr("Chaining"), 2, line);
        printText(QString::fromStdString(printftext::format(std::string("%s / %s"), partName, next->name())), 3,
                  line++);
    }
    // Both calls move line on by themselves: one row for an empty command set, eight for a used
    // one.
    printNcCommands(PrintDataText::tr("Before operation commands"), operation.startEndCommands().before(), line);
    printNcCommands(PrintDataText::tr("After operation commands"), operation.startEndCommands().after(), line);
    ++line;
    printText(PrintDataText::tr("Estimated milling time: "), 2, line);
    printText(notCalculatedOr(operation.estimatedMillingTime()), 3, line++);
}

// Prints the settings that matter to the chosen strategy and leaves out the others, so the number
// of rows varies from one operation to the next. Many yes/no rows decide whether a detail row
// follows them.
void PrintData::print3DRows(const Operation& op, bool rotary, int& line)
{
    // main is the strategy family and type the exact variant. Most conditions here need the
    // family; the helix row needs the variant.
    const Operation::MainStrategyType main = op.mainStrategy();
    const int type = op.storedStrategy();
    printDistanceRow(PrintDataText::tr("Distance between toolpaths"), 3, line++, op.toolpathDistance());
    if (op.strategy() != ContourOnly)
        printDistanceRow(PrintDataText::tr("Size of steps along toolpath"), 3, line++, op.toolpathStepsize());
    // Circular and radial strategies get neither of these rows, parallel gets the refinement
    // factor only, and the others get both.
    if (main != Operation::Circular && main != Operation::Radial) {
        printIntRow(PrintDataText::tr("Surface sampling refinement factor"), op.toolpathSubsampling(), line++);
        if (main != Operation::Parallel)
            printDistanceRow(PrintDataText::tr("Toolpath precision"), 3, line++, op.toolpathPrecision());
    }
    if (rotary)
        printAngleRow(PrintDataText::tr("Size of angle steps"), line++, op.angleStep());
    printText(PrintDataText::tr("Strategy"), 2, line);
    printText(strategyText(op, rotary), 3, line++);
    // An angle of exactly 0 means the paths follow the axis, so the row is left out.
    if ((main == Operation::Parallel || main == Operation::Crosswise || main == Operation::Block)
        && op.squareStrategyParallelAngle() != 0.0)
        printAngleRow(PrintDataText::tr("Angle with axis"), line++, op.squareStrategyParallelAngle());
    // Helix rotation applies only to paths that run around the rotation axis, which on a rotary
    // part are the two Y variants.
    if (rotary && (type == ParallelY || type == ParallelYReversed))
        printYesNoRow(PrintDataText::tr("Use helix rotation"), 2, op.useHelixRotation(), line++);
    if (main == Operation::Waterline) {
        printDistanceRow(PrintDataText::tr("Waterline distance (Z)"), 3, line++, op.waterlineDistance());
        printYesNoRow(PrintDataText::tr("Waterline fill gaps"), 2, op.waterlineFillHorizontal(), line++);
        // How gaps are filled is of interest only once filling is switched on.
        if (op.waterlineFillHorizontal())
            printYesNoRow(PrintDataText::tr("Waterline fill gaps with geometry Z"), 2,
                          op.waterlineFillHorizontalUseGeometryZ(), line++);
    }
    if (main == Operation::Circular)
        printYesNoRow(PrintDataText::tr("Spiral"), 2, op.circularSpiral(), line++);
    // Shared by the two round strategies; the spiral row before it belongs to circular alone.
    if (main == Operation::Circular || main == Operation::Radial) {
        printYesNoRow(PrintDataText::tr("Round strategy - Machine corners"), 2, op.roundStrategyMachineCorners(),
                      line++);
        // Two values are passed, so the third value column stays empty.
        printDistanceRow(PrintDataText::tr("Round strategy - Center"), 3, line++, op.roundStrategyCentreX(),
                         op.roundStrategyCentreY());
    }
    if (main == Operation::Offset) {
        printYesNoRow(PrintDataText::tr("Smooth toolpath transitions"), 2, op.offsetSmoothTransitions(), line++);
        printYesNoRow(PrintDataText::tr("Fill gaps"), 2, op.operationFillGaps(), line++);
    }
    if (main == Operation::Contour) {
        printYesNoRow(PrintDataText::tr("Ignore enclosed contours"), 2, op.contourOnlyIgnoreEnclosed(), line++);
        printDistanceRow(PrintDataText::tr("Contour offset"), 3, line++, op.storedContourOffset());
    }
    printDistanceRow(PrintDataText::tr("Skin thickness"), 3, line++, op.roughingSkin());
    printYesNoRow(PrintDataText::tr("Use roughing layers"), 2, op.storedUseRoughingLayers(), line++);
    // The layer height follows the stored switch printed just above, so the two rows agree.
    if (op.storedUseRoughingLayers())
        printDistanceRow(PrintDataText::tr("Layer height"), 3, line++, op.roughingLayerHeight());
    printYesNoRow(PrintDataText::tr("Complete all layers per island"), 2, op.completeRoughingPerIsland(), line++);
    printYesNoRow(PrintDataText::tr("Use ramping"), 2, op.storedUseRoughingRamping(), line++);
    if (op.storedUseRoughingRamping())
        printAngleRow(PrintDataText::tr("Ramping angle"), line++, op.roughingRampingAngle());
    printYesNoRow(PrintDataText::tr("Protect vertical surfaces with roughing"), 2, op.roughingProtectVerticalSurfaces(),
                  line++);

    const OperationArea& area = op.area();
    printText(PrintDataText::tr("Operation area"), 2, line);
    printText(areaMethodText(area.method(), op.isBitmapOperation()), 3, line++);
    // These headings must match the value columns of the two box rows below: X, Y and Z in columns
    // 3 to 5, and for a rotary part R and A in 6 and 7.
    if (rotary)
        printTextRow(QString(), 0, line++, QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"),
                     QStringLiteral("R"), QStringLiteral("A"));
    else
        printTextRow(QString(), 0, line++, QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"));
    // Radius and angle are switched on together by rotary, just as their headings are. The fields
    // must be named in the order BoxRowValues declares them, or this does not compile.
    printBoxRow(PrintDataText::tr("Area minimum"), 2, line++,
                {.x = area.minX(),
                 .y = area.minY(),
                 .z = area.minZ(),
                 .withRadius = rotary,
                 .radius = area.minR(),
                 .withAngle = rotary,
                 .angle = area.minA()});
    printBoxRow(PrintDataText::tr("Area maximum"), 2, line++,
                {.x = area.maxX(),
                 .y = area.maxY(),
                 .z = area.maxZ(),
                 .withRadius = rotary,
                 .radius = area.maxR(),
                 .withAngle = rotary,
                 .angle = area.maxA()});
    if (rotary)
        printTextRow(QString(), 0, line++, QStringLiteral("X"));
    else
        printTextRow(QString(), 0, line++, QStringLiteral("X"), QStringLiteral("Y"));
    printBorderRow(PrintDataText::tr("Borders"), line++, op.borderStartX(), rotary, QString(), op.borderStartY());
    printBorderRow(QString(), line++, op.borderEndX(), false, QString(), op.borderEndY());
    printText(PrintDataText::tr("Cutting direction"), 2, line);
    // enumCode turns the enum into the number that directionText switches on, so the values of the
    // enum must keep matching the cases there.
    printText(directionText(enumCode(op.operationDirection())), 3, line++);
    printYesNoRow(PrintDataText::tr("Sorting"), 2, op.useSort(), line++);
    printPercentageRow(PrintDataText::tr("Feedrate for plunge movements"), op.plungeRate(), line++);
    // Both branches print the same stored rate. Waterline uses it under the label for first
    // movements, the other strategies under the one for high chip loads, and contour has no such
    // row.
    if (main == Operation::Waterline)
        printPercentageRow(PrintDataText::tr("Feedrate for first movements"), op.storedHighChipLoadRate(), line++);
    else if (main != Operation::Contour)
        printPercentageRow(PrintDataText::tr("Feedrate for high chip loads"), op.storedHighChipLoadRate(), line++);
    printText(PrintDataText::tr("Skip ambient"), 2, line);
    printText(skipAmbientText(op.skipAmbientMethod()), 3, line++);
    // 0 is "No skipping" in skipAmbientText; the limit to the geometry's surroundings has no
    // meaning then.
    if (op.skipAmbientMethod() != 0)
        printYesNoRow(PrintDataText::tr("Skip ambient only around geometry"), 2, op.skipAmbientIgnoreEnclosed(),
                      line++);
    printText(PrintDataText::tr("Vertical surface ratio"), 2, line);
    // The ratio is shown only while its check is on; otherwise the stored number is hidden behind
    // "Not used".
    printText(op.checkVerticalSurfacesRatio() ? QString::number(op.verticalSurfacesRatio())
                                              : PrintDataText::tr("Not used"),
              3, line++);
    // Whether tilting is in use belongs to the part and the angle to the operation, so an
    // operation without a part has no tilt row.
    if (op.part() && op.part()->useTiltOption())
        printAngleRow(PrintDataText::tr("Tilt angle"), line++, op.axisTiltAngle());
}

// Prints the four kinds of vector machining one after another, whether or not curves are selected
// for them, between common rows at the start and at the end. A kind without curves is recognised
// by its selection text, such as "None".
void PrintData::printVectorOperation(const VectorOperation& op, int& line)
{
    printPercentageRow(PrintDataText::tr("Feedrate for plunge movements"), op.plungeRate(), line++);
    printDistanceRow(PrintDataText::tr("Machining level z-value"), 3, line++, op.machiningDepthZ());
    printYesNoRow(PrintDataText::tr("Project vector curve"), 2, op.projectOnGeometry(), line++);
    // The precision of the projection matters only when there is geometry to project on, so both
    // conditions must hold.
    if (op.projectOnGeometry() && m_project->isGeometryDataPresent())
        printDistanceRow(PrintDataText::tr("Precision in XY"), 3, line++, op.projectionPrecision());
    printYesNoRow(PrintDataText::tr("Use starting depth"), 2, op.storedUseStartDepth(), line++);
    if (op.useStartDepth())
        printDistanceRow(PrintDataText::tr("Starting depth"), 3, line++, op.startDepth());

    // Both helpers capture line by reference and move it on themselves, unlike the row methods
    // they call. title leaves one empty row above its heading; choice prints its label even when
    // the text is empty.
    auto title = [&](const QString& name) {
        ++line;
        printText(QStringLiteral("===== ") + name + QStringLiteral(" ====="), 2, line++);
    };
    auto choice = [&](const QString& label, const QString& text) {
        printText(label, 2, line);
        printText(text, 3, line++);
    };

    title(::Txt::getProfilingName());
    choice(PrintDataText::tr("Selected curves for profiling"),
           selectionText(op, VectorOperation::kProfile, op.profilingCurveCount()));
    // There may be no extra curve settings for a kind, hence the null check. printCurveSelection
    // makes its own test and may still print nothing.
    if (const ExtraCurves* extra = op.extraCurveSelection(VectorOperation::kProfile))
        printCurveSelection(*extra, PrintDataText::tr("Profile"), line);
    // The side decides how the direction is named: 0 is on the curve, 1 outside or left, 2 inside
    // or right.
    const int side = enumCode(op.storedProfilingStrategy());
    const int profileDirection = enumCode(op.profilingDirection());
    // On the curve itself there is no side to cut on, so the directions refer to the curve.
    // Direction 1 therefore prints "Original" for side 0 but "Conventional" for sides 1 and 2.
    if (side == 0) {
        const QString texts[] = {PrintDataText::tr("Shortest route"), PrintDataText::tr("Original"),
                                 PrintDataText::tr("Reversed")};
        // The range check keeps an unexpected code from reading outside the array; it prints an
        // empty text instead.
        choice(PrintDataText::tr("Profile cutting direction"),
               profileDirection >= 0 && profileDirection < 3 ? texts[profileDirection] : QString());
    } else {
        choice(PrintDataText::tr("Profile cutting direction"), routeText(profileDirection));
    }
    const QString sides[] = {PrintDataText::tr("On curve"), PrintDataText::tr("Outside/left"),
                             PrintDataText::tr("Inside/right")};
    choice(PrintDataText::tr("Profile strategy"), side >= 0 && side < 3 ? sides[side] : QString());
    choice(PrintDataText::tr("Profile tab method"), noneDefaultCustom(op.profilingTabsMethod()));
    // 2 is "Custom" in noneDefaultCustom; only then does a number of individually placed tabs
    // exist to report. The dogbone rows below work the same way.
    if (op.profilingTabsMethod() == 2)
        printIntRow(PrintDataText::tr("Number of custom tabs"), int(op.customTabs().size()), line++);
    choice(PrintDataText::tr("Profile dogbone method"), noneDefaultCustom(op.profilingDogbonesMethod()));
    if (op.profilingDogbonesMethod() == 2)
        printIntRow(PrintDataText::tr("Number of custom dogbones"), int(op.customDogbones().size()), line++);

    title(::Txt::getPocketingName());
    choice(PrintDataText::tr("Selected curves for pocketing"),
           selectionText(op, VectorOperation::kPocket, op.pocketingCurveCount()));
    if (const ExtraCurves* extra = op.extraCurveSelection(VectorOperation::kPocket))
        printCurveSelection(*extra, PrintDataText::tr("Pocket"), line);
    choice(PrintDataText::tr("Pocket cutting direction"), directionText(enumCode(op.pocketingDirection())));
    // Kept in a variable because it also selects the wording of the order and decides whether the
    // angle row appears.
    const int pocket = enumCode(op.pocketingStrategy());
    choice(PrintDataText::tr("Pocket strategy"), pocket == 0   ? PrintDataText::tr("Parallel")
                                                 : pocket == 1 ? PrintDataText::tr("Offset")
                                                               : QString());
    // Order 2 reads the same for both strategies, while 0 and 1 depend on the pattern: order 0 is
    // "Front to back" for parallel pockets and "Outside - in" for offset ones.
    const int order = enumCode(op.pocketingOrder());
    QString orderText;
    if (order == 2)
        orderText = PrintDataText::tr("Alternating per layer");
    else if (order == 0 || order == 1)
        orderText = pocket == 0 ? (order == 0 ? PrintDataText::tr("Front to back") : PrintDataText::tr("Back to front"))
                                : (order == 0 ? PrintDataText::tr("Outside - in") : PrintDataText::tr("Inside - out"));
    choice(PrintDataText::tr("PocketOrder"), orderText);
    printPercentageRow(PrintDataText::tr("Pocket stepover percentage"), op.pocketStepoverPercentage(), line++);
    // Only the parallel pattern has lines whose angle could be set.
    if (pocket == 0)
        printAngleRow(PrintDataText::tr("Parallel pocket angle"), line++, op.parallelPocketAngle());

    title(::Txt::getVCarvingName());
    choice(PrintDataText::tr("Selected curves for V-carving"),
           selectionText(op, VectorOperation::kVCarve, op.vCarveCurveCount()));
    if (const ExtraCurves* extra = op.extraCurveSelection(VectorOperation::kVCarve))
        printCurveSelection(*extra, PrintDataText::tr("V-Carve"), line);
    choice(PrintDataText::tr("V-Carve cutting direction"), directionText(enumCode(op.vCarveDirection())));
    choice(PrintDataText::tr("V-Carve depth limitation"), op.vCarveUseMaxDepth()
                                                              ? PrintDataText::tr("Use machining depth as depth limit")
                                                              : PrintDataText::tr("Material bottom is depth limit"));
    // Printed with either depth limit, so a value here does not by itself mean that it is in
    // force; the row above tells which limit applies.
    printDistanceRow(PrintDataText::tr("V-Carve maximum depth"), 3, line++, op.vCarveMaxDepth());
    printPercentageRow(PrintDataText::tr("V-Carve stepover percentage"), op.vCarveStepoverPercentage(), line++);
    printDistanceRow(PrintDataText::tr("V-Carve curve depth"), 3, line++, op.vCarveCurveDepth());

    title(::Txt::getDrillingName());
    // There is no count method used for drill holes as there is for the other kinds, so the curves
    // are collected and only the size of the list is used.
    std::vector<Polyline*> drillholes;
    op.getDrillholeCurves(drillholes, false);
    choice(PrintDataText::tr("Selected drillholes"),
           selectionText(op, VectorOperation::kDrill, int(drillholes.size())));
    printDistanceRow(PrintDataText::tr("Diameter tolerance"), 3, line++, op.drillholeDiameterTolerance());
    printYesNoRow(PrintDataText::tr("Use peck drilling"), 2, op.storedUsePeckDrilling(), line++);
    // Depth and retraction are left out when peck drilling is off.
    if (op.storedUsePeckDrilling()) {
        printDistanceRow(PrintDataText::tr("Peck drilling depth"), 3, line++, op.peckDrillingDepth());
        printDistanceRow(PrintDataText::tr("Peck drilling retraction level"), 3, line++,
                         op.peckDrillingRetractionLevel());
    }

    // An empty row separates the drilling section from the settings that follow, which have no
    // heading of their own.
    ++line;
    printYesNoRow(PrintDataText::tr("Use roughing layers"), 2, op.useRoughingLayers(), line++);
    if (op.useRoughingLayers())
        printDistanceRow(PrintDataText::tr("Layer height"), 3, line++, op.roughingLayerHeight());
    printYesNoRow(PrintDataText::tr("Use ramping"), 2, op.useRoughingRamping(), line++);
    if (op.useRoughingRamping())
        printAngleRow(PrintDataText::tr("Ramping angle"), line++, op.roughingRampingAngle());
    printYesNoRow(PrintDataText::tr("Use allowance"), 2, op.useAllowance(), line++);
    // Three levels depend on each other here: without an allowance there is no finishing row, and
    // without a finishing profile no direction for it.
    if (op.useAllowance()) {
        printDistanceRow(PrintDataText::tr("XY allowance"), 3, line++, op.storedXYAllowance());
        printYesNoRow(PrintDataText::tr("Add finishing profile path"), 2, op.useFinishingProfile(), line++);
        if (op.useFinishingProfile())
            choice(PrintDataText::tr("Cutting direction of finishing profile"),
                   routeText(enumCode(op.finishingProfileDirection())));
    }
    const int border = op.blockBorderMethod();
    // Codes other than 0 and 1 leave the value empty.
    choice(PrintDataText::tr("Block border method"), border == 0   ? PrintDataText::tr("No extra")
                                                     : border == 1 ? PrintDataText::tr("Extra for cutter")
                                                                   : QString());
}

// Lists the extra curves that are generated around a selection. Profiling, pocketing and V-carving
// call it with their own title, which is put before the main rows, as in "Pocket - Extra curve at
// block edge", so that they can be told apart.
void PrintData::printCurveSelection(const ExtraCurves& extra, const QString& title, int& line)
{
    // Nothing is printed and line does not move, so the caller needs no test of its own.
    if (!extra.hasExtraCurves())
        return;
    const QString dash = QStringLiteral(" - ");
    printYesNoRow(title + dash + PrintDataText::tr("Extra curve at block edge"), 2, extra.extraCurveAtBlockEdge(),
                  line++);
    // Indented rows give details of the row above them. They are printed even when that row says
    // no, so an offset may be listed for a curve that is switched off.
    printDistanceRow(m_indent + PrintDataText::tr("Block offset"), 3, line++, extra.extraCurveAtBlockEdgeOffset());
    printYesNoRow(title + dash + PrintDataText::tr("Extra curve around selection"), 2,
                  extra.hasExtraCurveAroundSelection(), line++);
    printDistanceRow(m_indent + PrintDataText::tr("Selection offset"), 3, line++,
                     extra.extraCurveAroundSelectionOffset());
    printYesNoRow(m_indent + PrintDataText::tr("No enclosed curves"), 2, extra.skipsEnclosedCurves(), line++);
    printYesNoRow(m_indent + PrintDataText::tr("Skip selection for calculations"), 2,
                  extra.skipsSelectionForCalculation(), line++);
    printIntRow(title + dash + PrintDataText::tr("Extra curves generated"), extra.curveCount(), line++);
}

// Prints one row that tells whether the set holds commands and, if it does, seven more: a free
// text, the moves in the order Z, Y, X, A, B, and a second free text.
void PrintData::printNcCommands(const QString& title, const NcCommandSet& set, int& line)
{
    const bool used = set.hasCommands();
    printYesNoRow(title, 2, used, line++);
    if (!used)
        return;
    // The row keeps its place when the text is missing, so a used set always takes the same number
    // of rows.
    printText(m_indent + PrintDataText::tr("User-defined"), 2, line);
    if (set.hasUserDefined())
        printText(QString::fromStdString(set.userDefined()), 3, line);
    ++line;
    printAxisMove(m_indent + PrintDataText::tr("Z-movement"), set.usesZ(), set.z(), set.isZRapid(), false, line++);
    printAxisMove(m_indent + PrintDataText::tr("Y-movement"), set.usesY(), set.y(), set.isYRapid(), false, line++);
    printAxisMove(m_indent + PrintDataText::tr("X-movement"), set.usesX(), set.x(), set.isXRapid(), false, line++);
    // From here on the flag before the line number is true: A and B are rotations, and their
    // values are formatted as angles instead of distances.
    printAxisMove(m_indent + PrintDataText::tr("A-rotation"), set.usesA(), set.a(), set.isARapid(), true, line++);
    printAxisMove(m_indent + PrintDataText::tr("B-rotation"), set.usesB(), set.b(), set.isBRapid(), true, line++);
    // The second text has the same label as the first; only its place after the moves tells them
    // apart.
    printText(m_indent + PrintDataText::tr("User-defined"), 2, line);
    if (set.hasUserDefined2())
        printText(QString::fromStdString(set.userDefined2()), 3, line);
    ++line;
}

// An unused axis prints "no" and an axis used with the value 0 prints a formatted zero, so the two
// cannot be confused. "Rapid" goes in the next column and appears only for an axis in use.
void PrintData::printAxisMove(const QString& label, bool used, double value, bool rapid, bool angle, int line)
{
    printText(label, 2, line);
    if (!used) {
        printText(PrintDataText::tr("no"), 3, line);
        return;
    }
    printText(angle ? formatAngle(value) : formatDistance(value), 3, line);
    if (rapid)
        printText(PrintDataText::tr("Rapid"), 4, line);
}

} // namespace kelvora
