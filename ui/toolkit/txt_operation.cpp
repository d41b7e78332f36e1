// Cutter and operation parameter messages of the catalogue: captions, validation errors and
// warnings by code, feed-rate and spindle-speed ranges, the working-area table and the cutter
// warnings of the operation pages.

#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "foundation/math/box3d.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/printf_text.h"

#include <algorithm>
#include <numbers>

namespace {

// Lengths quoted through arg() in the messages below are formatted here, so they all share one
// format. The parameter is in millimetres; formatDistanceWithUnit returns a std::string, which is
// converted because tr().arg() works on QString.
QString withUnit(double mm)
{
    return QString::fromStdString(Txt::formatDistanceWithUnit(mm));
}

// An operation that has no part gives an empty name, so a caption then shows '' where the part
// name would be instead of dereferencing a null pointer.
QString partNameOf(const kelvora::OperationBase& operation)
{
    return operation.part() ? QString::fromStdString(operation.part()->name()) : QString();
}

// The result can be null, and the callers below test it before they build a text that quotes
// machine limits.
const kelvora::MillingMachine* machineOfOperation(const kelvora::OperationBase& operation)
{
    return operation.millingMachine();
}

} // namespace

QString Txt::getOperationParameterWarningCaption()
{
    return tr("Operation Parameter Warning");
}
QString Txt::getOperationParameterErrorCaption()
{
    return tr("Operation Parameter Error");
}

QString Txt::getOperationWarningCaption(const kelvora::OperationBase& operation)
{
    // The two-argument arg() fills both markers in a single pass. Chained arg() calls would scan
    // the inserted operation name again, and a name such as "Side %2" would then swallow the part
    // name.
    return tr("Warning for Operation '%1' of Part '%2'")
        .arg(QString::fromStdString(operation.name()), partNameOf(operation));
}

// With named false the operation is not looked at and the general caption is returned; only the
// named form quotes the operation and its part.
QString Txt::getOperationErrorCaption(bool named, const kelvora::OperationBase& operation)
{
    if (!named)
        return getOperationParameterErrorCaption();
    return tr("Error in Operation '%1' of Part '%2'")
        .arg(QString::fromStdString(operation.name()), partNameOf(operation));
}

// Holds the texts that geometry, bitmap and vector operations share, codes 1 to 15.
// getGeometryOperationError and getVectorOperationError ask here first and take an empty result as
// "not a shared code", so the codes here must stay apart from the 1000, 2000 and 3000 ranges of
// those methods. A shared code can also come back empty, when 7, 8 or 9 lacks its machine or
// cutter; the later tables do not know these codes either, so the final text is empty too.
QString Txt::getOperationError(const kelvora::OperationBase& operation, int code)
{
    const kelvora::MillingMachine* machine = machineOfOperation(operation);
    const kelvora::Cutter* cutter = operation.cutter();
    switch (code) {
    case 1: return tr("The name of the operation is obligatory.");
    case 2: return tr("The current cutter is not possible for this operation.");
    case 3:
        return tr("Using a laser cutter is not possible because your machine and/or postprocessor does not have a "
                  "laser option configured.");
    case 4:
        return tr("Using a hot wire cutter is not possible because your machine and/or postprocessor does not have a "
                  "hot wire option configured.");
    case 5: return tr("The feedrate should be larger than 0.");
    case 6: return tr("The spindlespeed should be larger than 0.");
    case 7: return machine ? getMachineFeedrateRangeError(*machine) : QString();
    // The cutter is needed as well as the machine, because it decides whether the limits are
    // spindle speeds or laser power. If either is null the text is empty.
    case 8: return machine && cutter ? getMachineSpindleSpeedRangeError(*machine, *cutter) : QString();
    case 9: return machine && cutter ? getCutterSpindleSpeedRangeError(*machine, *cutter) : QString();
    case 10:
        return tr("The maximum spindlespeed of the cutter is smaller than the minimum spindlespeed of the machine. One "
                  "of the two should be changed in the libraries.");
    // This text uses printf markers, so it goes through printftext::format and not arg(). It reads
    // "between 1 and 45 degrees"; the two limits are only quoted here, so they have to agree with
    // the check that reports code 11.
    case 11: return printftext::format(tr("Ramping angle should be between %d and %d degrees."), 1, 45);
    case 12:
        return tr("The Roughing layer height should be equal to or smaller than the maximum layering height of the "
                  "cutter and may not be zero.")
               + newLine + getReadHelpHint();
    // The V-Carving exception is mentioned only for a vector operation with a conical cutter. The
    // order of the && terms matters: cutter is tested for null before isConical() is called on it.
    case 13: return getRoughingCutterNotSuitableError(operation.isVectorOperation() && cutter && cutter->isConical());
    case 14: return getDrillingCutterNotSuitableError();
    case 15: return tr("Free movement height should be equal to or larger than 0.");
    default: return {};
    }
}

// The shared texts win over the geometry ones. The figures are gathered only after the shared
// table has given nothing, so codes 1 to 15 with a text never cause the cutter, part and block to
// be read.
QString Txt::getGeometryOperationError(const kelvora::OperationBase& operation, int code)
{
    const QString common = getOperationError(operation, code);
    if (!common.isEmpty())
        return common;
    return geometryOperationErrorText(code, operation.isBitmapOperation(), operationFigures(operation));
}

// Works from plain figures and needs no operation object. The lookup has two stages: codes 1000 to
// 1020 apply to any operation that gets here, while 2000 to 2004 are answered only when bitmap is
// true. With bitmap false, code 2000 gives an empty string.
QString Txt::geometryOperationErrorText(int code, bool bitmap, const OperationFigures& figures)
{
    // This noun fills the %1 marker of the getAreaError texts, as in "The area values are
    // invalid". getPartError uses the same texts with "material block".
    const QString area = tr("area");
    switch (code) {
    case 1000:
        return tr("No geometry files have been loaded.\n\nNote: In order to machine a vector file or bitmap file "
                  "without (3D) geometry, first remove the Geometry operation.");
    case 1001:
        return tr("The 'Distance between toolpaths' should be larger than 0 and equal to or smaller than the diameter "
                  "of the cutter.\nDiameter of cutter is %1.")
            .arg(withUnit(figures.fluteDiameter));
    // The message quotes the full circumference, while the limit it describes is a third of that.
    // For an area radius of 30 mm it quotes about 188.5 mm, so the largest distance between
    // toolpaths is about 62.8 mm.
    case 1002:
        return tr("The 'Distance between toolpaths' should be larger than 0 and equal to or smaller than the "
                  "circumference of the cylinder-shaped area divided by 3.\nCircumference of the area is %1.")
            .arg(withUnit(2.0 * std::numbers::pi * figures.areaCylinderRadius));
    case 1003:
        return tr("The 'Stepsize along toolpath' should be larger than 0 and equal to or smaller than the diameter of "
                  "the cutter.\nDiameter of cutter is %1.")
            .arg(withUnit(figures.fluteDiameter));
    case 1004: return tr("The toolpath distance can not be larger than the diameter of the cutter.");
    case 1005: return tr("The toolpath stepsize can not be larger than the diameter of the cutter.");
    case 1006: return tr("The area of the operation should be inside the material block.");
    // The next codes map onto getAreaError by meaning and not in sequence: 1007 to 0, 1008 to 1,
    // 1009 to 4 and 1011 to 3. Entry 2 of that table is not used here, since its text still holds
    // a %s marker that getToolpathsDontFitText has to fill.
    case 1007: return getAreaError(0, area);
    case 1008: return getAreaError(1, area);
    case 1009: return getAreaError(4, area);
    case 1010:
        return tr("The cutter is too big for these settings.\nMake the area at least the size of the cutter or do not "
                  "use the option 'cutter stays within area'.");
    case 1011: return getAreaError(3, area);
    case 1012:
        return tr("You have selected a freeform area, but you have not defined a contour for this operation area yet. "
                  "The Operation area will be reset to 'Use material block'");
    case 1013:
        return tr("With a negative skin the absolute skin value must be less than the radius of the cutter, which is "
                  "%1.")
            .arg(withUnit(figures.fluteRadius));
    case 1014:
        return tr("Angle with axis should be 0 or larger, and less than 90 degrees.\n\nFor an angle of (for instance) "
                  "-30 degrees select parallel to the other axis and set the angle to 60 degrees (=90-30).\nFor an "
                  "angle of 90 degrees select parallel to the other axis and set the angle to 0 degrees.");
    case 1015:
        return tr("Angle with axis should be 0 or larger, and less than 90 degrees.\n\nFor an angle of (for instance) "
                  "-30 degrees set the angle to 60 degrees (=90-30).");
    case 1016: return tr("The currently set strategy is not possible with current part settings.");
    case 1017: return tr("The toolpath waterline distance can not be equal or below 0.");
    case 1018:
        return tr("When using a rotation axis it is not possible to have a positive border value in X-direction on "
                  "both sides: the object you are milling then would not be attached anymore.\nAlternative solutions "
                  "to keep the part connected are:\n- using support tabs (Part parameters)\n- using an ambient level "
                  "that is high enough (Part parameters)\n- using a minimum Z-level in the area to be machined "
                  "(Operation parameters)\n   In the wizard that can be done by reducing the Milling depth.");
    case 1019: return tr("The vertical surface ratio should be 1 or larger.");
    case 1020: return tr("Tilt angle should be between 0 and 90 degrees.");
    // This must break and not return, or the bitmap codes would never reach the second switch.
    default: break;
    }
    // Stops geometry operations from getting a bitmap text. A new code that should serve both
    // kinds belongs in the switch above this test.
    if (!bitmap)
        return {};
    switch (code) {
    case 2000:
        return tr("No bitmap file has been loaded.\n\nNote: In order to machine a geometry file or vector file without "
                  "a bitmap, first remove the Bitmap operation.");
    case 2001:
        return tr("The Material block Z maximum is 0. The Material block Z maximum determines the radius of the "
                  "cylinder around which the bitmap needs to be wrapped. Using the current settings such cylinder "
                  "cannot be constructed (a cylinder with a diameter equal to zero is impossible).\n\nPlease correct "
                  "the Part Material block Z maximum.");
    case 2002:
        return tr("The bitmap Relief depth Z-values lie on opposite sides of the rotation axis, which is an invalid "
                  "combination.");
    case 2003: return tr("A Bitmap operation that is not using a laser cannot use equal Z-values for black and white.");
    case 2004: return getRotaryDepthNotPossibleText();
    default: return {};
    }
}

// Same two steps as for geometry operations: shared texts first, then the vector table with
// freshly gathered figures.
QString Txt::getVectorOperationError(const kelvora::OperationBase& operation, int code)
{
    const QString common = getOperationError(operation, code);
    if (!common.isEmpty())
        return common;
    return vectorOperationErrorText(code, operationFigures(operation));
}

QString Txt::vectorOperationErrorText(int code, const OperationFigures& figures)
{
    // Used in both directions in code 3002: times a radius it gives the circumference, and
    // dividing the Y size of the curves by it gives the radius needed.
    const double twoPi = 2.0 * std::numbers::pi;
    switch (code) {
    case 3000:
        return tr("No vector files have been loaded.\n\nNote: In order to machine a geometry file or bitmap file "
                  "without vector data, first remove the Vector operation.");
    case 3001: return tr("No curves have been selected.");
    // blockTopZ acts as the radius of the cylinder that the drawing is wrapped around. With a
    // block top of 10 mm and curves 100 mm high in Y, the text quotes a circumference of about
    // 62.8 mm, a size of 100 mm, a current R maximum of 10 mm and a required one of about 15.9 mm.
    // The four values go into one arg() call, so their order must follow the numbers of the
    // markers.
    case 3002:
        return tr("The current Material block is too thin to have the Vector drawing wrapped around.\n\nThe distance "
                  "in R between the Part Material R maximum and the rotation axis determines the radius of the "
                  "cylinder around which the 2D drawing needs to be wrapped.\n\nThe total Y size of the Vector "
                  "curves determines the minimum required circumference of the cylinder.\n- the circumference of the "
                  "current cylinder is %1\n- the total Y size of the Vector curves is %2\n\nPlease make one of the "
                  "following changes:\n- correct the Part Material R maximum (the current R maximum is %3, the "
                  "minimal R maximum required is %4)\n- scale down the Vector curves\n- switch on the 'A-values may "
                  "exceed 360' option in the 'Advanced settings' page of the Machine dialog")
            .arg(withUnit(twoPi * figures.blockTopZ), withUnit(figures.selectedCurvesSizeY),
                 withUnit(figures.blockTopZ), withUnit(figures.selectedCurvesSizeY / twoPi));
    case 3003:
        return tr("The Material block R maximum is 0. The Material block R maximum determines the radius of the "
                  "cylinder around which the vector curves need to be wrapped. Using the current settings such "
                  "cylinder cannot be constructed (a cylinder with a diameter equal to zero is impossible).\n\nPlease "
                  "correct the Part Material block R maximum.");
    case 3004:
        return tr("The projection precision should be larger than 0 and equal to or smaller than the diameter of the "
                  "cutter.\nDiameter of cutter is %1.")
            .arg(withUnit(figures.fluteDiameter));
    case 3005: return getRotaryDepthNotPossibleText();
    case 3006: return tr("Pocketing is not possible with a conical cutter that has no tip.");
    case 3007: return tr("The peck depth should not be larger than the flute length of the cutter.");
    case 3008: return tr("The retraction Z-level should be higher than the peck depth Z-level.");
    default: return {};
    }
}

// Entry point when the kind of operation is not known beforehand. Anything that is not a vector
// operation takes the geometry path, bitmap operations included; getGeometryOperationError tells
// those apart itself.
QString Txt::getOperationErrorText(const kelvora::OperationBase& operation, int code)
{
    return operation.isVectorOperation() ? getVectorOperationError(operation, code)
                                         : getGeometryOperationError(operation, code);
}

QString Txt::getGeometryOperationWarning(const kelvora::OperationBase& operation, int code)
{
    // Code 16 is handled apart from the table because its text needs the machine and the area box,
    // which OperationFigures does not carry into geometryOperationWarningText.
    if (code == 16) {
        const kelvora::MillingMachine* machine = machineOfOperation(operation);
        kelvora::Box3D box;
        // getAreaBox delivers its result through the argument, so the box has to be declared first
        // and is only meaningful after this call.
        operation.getAreaBox(box);
        return machine ? getToolpathsDontFitText(*machine, box) : QString();
    }
    return geometryOperationWarningText(code, operationFigures(operation));
}

QString Txt::geometryOperationWarningText(int code, const OperationFigures& figures)
{
    switch (code) {
    // The marker %1 occurs twice in this text and a single arg() replaces both occurrences. A
    // cylindrical area reads "maximum R ... maximum R", any other area "maximum Z ... maximum Z".
    case 1021:
        return tr("The maximum %1 of the area to be machined is lower than the maximum %1 of the material block. This "
                  "means that for the first roughing layer the cutter may dive too deep into the material.")
            .arg(figures.cylindricalArea ? QStringLiteral("R") : QStringLiteral("Z"));
    case 1023:
        return tr("You have selected a hotwire cutter or a horizontal cutter for roughing. Please be careful: such "
                  "cutter does not always remove all excess material, so it may be needed to insert an extra "
                  "roughing operation with a standard vertical cutter.");
    default: return {};
    }
}

QString Txt::getVectorOperationWarning(const kelvora::OperationBase& operation, int code)
{
    // The message about the working area is the same for both kinds of operation, so it is built
    // in one place. Without this branch code 16 would reach the vector table, which has no entry
    // for it, and come back empty.
    if (code == 16)
        return getGeometryOperationWarning(operation, code);
    return vectorOperationWarningText(code, operationFigures(operation));
}

QString Txt::vectorOperationWarningText(int code, const OperationFigures& figures)
{
    // Common opening of codes 3011 and 3012, which differ only in the consequence they describe.
    // It is kept as a text of its own so that both warnings use the same translation.
    const QString zText = tr("The selected vector curves contain Z-values, which means that the machining depth is set "
                             "relative to the curve and that roughing layers start at the Z-value of the curve (for 2D "
                             "curves these Z-values are relative to the top of the block).");
    switch (code) {
    // Up to two sentences, each shown only when its figure is above zero. With 2 mm below and 5 mm
    // outside the text has two lines; with 0 and 5 only the second sentence appears; with both
    // zero the result is empty although the code is known.
    case 3009: {
        QString text;
        if (figures.depthBelowBlock > 0.0) {
            // A projecting operation gets "may go" and others get "goes". Both variants are
            // complete sentences with the same marker, so one arg() after the choice serves either
            // of them.
            text = (figures.projectsOnGeometry
                        ? tr("The current machining depth Z-value may go %1 below the material block.")
                        : tr("The current machining depth Z-value goes %1 below the material block."))
                       .arg(withUnit(figures.depthBelowBlock));
        }
        if (figures.curvesOutsideBlock > 0.0) {
            // The line break belongs between the sentences, so it is left out when the first one
            // is missing; otherwise the text would start with an empty line.
            if (!text.isEmpty())
                text += newLine;
            text += tr("The selected curves of the operation go %1 outside of the material block.")
                        .arg(withUnit(figures.curvesOutsideBlock));
        }
        return text;
    }
    case 3010: return tr("The machining depth Z-value is more than the flute length of the cutter.");
    case 3011:
        return zText + twoNewLines
               + tr("The result is that when you run this toolpath the cutter may be moving above the material "
                    "(\"cutting air\") for some time.");
    case 3012:
        return zText + twoNewLines
               + tr(
                   "The result is that when you run this toolpath in a solid block of material the cutter may dive far "
                   "too deep into the material. This feature is meant to machine parts that already have the correct "
                   "shape, for instance to trim a thermoformed part.");
    default: return {};
    }
}

// Makes the same choice as getOperationErrorText, so bitmap operations take their warnings from
// the geometry table.
QString Txt::getOperationWarningText(const kelvora::OperationBase& operation, int code)
{
    return operation.isVectorOperation() ? getVectorOperationWarning(operation, code)
                                         : getGeometryOperationWarning(operation, code);
}

// Copies from the live operation the values that the text tables quote or test, which lets those
// tables work without the model. Where a source is missing (no cutter, no part, not a vector
// operation) the matching fields keep the values that a new OperationFigures starts with. A text
// that needs a further value needs a field that is filled here.
OperationFigures Txt::operationFigures(const kelvora::OperationBase& operation)
{
    OperationFigures figures;
    if (const kelvora::Cutter* cutter = operation.cutter()) {
        figures.fluteDiameter = cutter->getFluteDiameter();
        figures.fluteRadius = cutter->getFluteRadius();
    }
    // Decides between the letters R and Z in warning 1021.
    figures.cylindricalArea = operation.usesRotationAxis();
    if (const kelvora::Part* part = operation.part()) {
        const kelvora::MaterialBlock& block = part->materialBlock();
        // Read by error 3002 as the current R maximum, while the area radius set next comes from
        // maxR() and serves error 1002.
        figures.blockTopZ = block.topZ();
        // The model keeps no operation area of its own yet: the area is the block.
        figures.areaCylinderRadius = block.maxR();
    }
    // The cast gives null for other kinds of operation. The callers choose the vector tables by
    // isVectorOperation(), not by this cast, so a class that answers true there has to derive from
    // VectorOperation to get its figures filled in.
    if (const auto* vector = dynamic_cast<const kelvora::VectorOperation*>(&operation)) {
        figures.projectsOnGeometry = vector->projectOnGeometry();
        const kelvora::Box3D& curves = vector->curvesBoxWithExtras();
        // An invalid curves box has no usable extent, so its size is taken as 0. Error 3002 would
        // then quote both the curve size and the required R maximum as zero.
        figures.selectedCurvesSizeY = curves.isValid() ? curves.sizeY() : 0.0;
        // What the warning measured, and only what it would warn about.
        const auto warned = [](double mm) { return mm > kelvora::VectorOperation::kBlockOverhangTolerance ? mm : 0.0; };
        // A value at or below the tolerance becomes exactly 0, which is what lets
        // vectorOperationWarningText test for > 0 without knowing the tolerance. The same filter
        // must be applied to both figures, or one sentence of warning 3009 would show up for
        // overhangs that the other ignores.
        figures.depthBelowBlock = warned(vector->depthBelowBlock());
        figures.curvesOutsideBlock = warned(vector->curvesOutsideBlock());
    }
    return figures;
}

// Takes limits that are already formatted, so feed rates, spindle speeds and laser power can share
// the sentence. Each caller chooses the format and has to pass the lower limit first.
QString Txt::getRangeText(const QString& low, const QString& high)
{
    return tr("Should be between %1 and %2.").arg(low, high);
}

QString Txt::getMachineFeedrateRangeError(const kelvora::MillingMachine& machine)
{
    // Feed rates are formatted with the help of the machine, unlike the spindle limits further
    // down, which are shown as bare numbers.
    return tr("The milling machine can't handle this feedrate.") + newLine
           + getRangeText(formatFeedrate(machine, machine.getMinimumFeedrate(), 1),
                          formatFeedrate(machine, machine.getMaximumFeedrate(), -1));
}

QString Txt::getMachineSpindleSpeedRangeError(const kelvora::MillingMachine& machine, const kelvora::Cutter& cutter)
{
    // The flag does two jobs: it picks the wording and it is handed to the machine to pick the
    // matching pair of limits. Both must use the same value, or a laser message would quote
    // spindle limits.
    const bool laser = cutter.isLaser();
    const QString text = laser ? getSValueExplanation() + newLine
                                     + tr("The milling machine can't handle this laser "
                                          "power.")
                                     + newLine
                               : tr("The milling machine can't handle this spindlespeed.") + newLine;
    return text
           + getRangeText(QString::number(machine.getMinimumSpindlespeed(laser)),
                          QString::number(machine.getMaximumSpindlespeed(laser)));
}

QString Txt::getCutterSpindleSpeedRangeError(const kelvora::MillingMachine& machine, const kelvora::Cutter& cutter)
{
    const bool laser = cutter.isLaser();
    const QString text = laser ? getSValueExplanation() + newLine
                                     + tr("The chosen laser can't handle this laser "
                                          "power.")
                                     + newLine
                               : tr("The chosen cutter can't handle this spindlespeed.") + newLine;
    // The cutter can only run where machine and cutter agree, so the upper end is the smaller
    // maximum and the lower end is that of the machine. A cutter limit of 18000 on a machine from
    // 5000 to 24000 gives "between 5000 and 18000". The range only makes sense while the cutter
    // maximum is not below the machine minimum; that situation has its own text, code 10 of
    // getOperationError.
    const int high = std::min(cutter.getMaximumSpindlespeed(), machine.getMaximumSpindlespeed(laser));
    return text + getRangeText(QString::number(machine.getMinimumSpindlespeed(laser)), QString::number(high));
}

QString Txt::getRoughingCutterMayNotSuitWarning()
{
    const QString help = tr("For more information read the Help about the maximum layering height of a cutter "
                            "(Operation parameters, tab Roughing).");
    return tr("The currently selected cutter may not be suitable for roughing layers.") + newLine + help;
}

// Shared closing paragraph of the roughing and drilling errors, so a change of wording here shows
// up in both.
QString Txt::getCuttingLengthNoseWarning()
{
    return tr("The cutting length of this cutter is smaller than or equal to the nose height, so it should not go "
              "deeper than the cutting length.");
}

QString Txt::getRoughingCutterNotSuitableError(bool exceptVCarving)
{
    QString text = tr("The currently selected cutter is not suitable for roughing layers.");
    if (exceptVCarving) {
        // The remark has to go inside the sentence, so the closing full stop and any spaces are
        // removed first and a full stop is put back after it: "... roughing layers (except for
        // V-Carving)." The loop copes with translations that end in several such characters, and
        // it ends on an empty text because endsWith() is then false.
        while (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('.')))
            text.chop(1);
        text += QLatin1Char(' ') + tr("(except for V-Carving)") + QLatin1Char('.');
    }
    return text + twoNewLines + getCuttingLengthNoseWarning();
}

QString Txt::getDrillingCutterNotSuitableError()
{
    return tr("The currently selected cutter is not suitable for drilling.") + twoNewLines
           + getCuttingLengthNoseWarning();
}

QString Txt::getMultipleDiameterCutterWarning()
{
    // Each sentence is a separate tr() key. Joining or splitting them changes the keys, and
    // existing translations would no longer be found until they are updated.
    return tr("You selected a multiple-diameter cutter for an operation that travels deeper than its flute length. "
              "This may cause a problem, as the thicker shaft may collide with unmachined material.")
           + twoNewLines + tr("For Vector toolpaths this problem will be clear.") + newLine
           + tr(
               "For Geometry toolpaths this may happen with material outside the operation area (so when the block on "
               "the machine is larger than the area to be machined), and when strategy 'Contour only' is combined with "
               "roughing layers.")
           + newLine + tr("So check your toolpaths very carefully, or use a single-diameter cutter.");
}

QString Txt::getSpecialCutterWarning()
{
    return tr("You have selected a Special cutter, which means that the resulting toolpaths might not be what you "
              "expect.")
           + newLine
           + tr("Use this cutter only if you know how to use it; for more information read the Help information on "
                "Special cutters.");
}

QString Txt::getRoughingNotPossibleError()
{
    return tr("Roughing layers are not possible with the selected cutter.");
}

QString Txt::getShaftCollisionDetectionOffWarning()
{
    return tr("You are using a multiple diameter cutter, and you have disabled the shaft collision detection.")
           + QLatin1Char(' ')
           + tr("Use these settings only when you are very sure that the thicker shaft will not hit the geometry.")
           + twoNewLines
           + tr("The only advantage of disabling is that the calculation time will be shorter, so disable this setting "
                "only for very long calculations.");
}

// Builds the question in three steps: bring the box sizes into machine order, lay out one table
// row per axis, then put the table and the machine name into the text of getAreaError code 2.
QString Txt::getToolpathsDontFitText(const kelvora::MillingMachine& machine, const kelvora::Box3D& toolpathBox)
{
    double sizes[3] = {toolpathBox.sizeX(), toolpathBox.sizeY(), toolpathBox.sizeZ()};
    // Only the toolpath sizes change places; the working area stays in machine order. With the
    // rotation axis along Y, a box of 300 by 80 is compared as X 80 and Y 300. This must come
    // before the loop, which pairs sizes and area by index.
    if (machine.getHasRotationAxis() && machine.isRotationAxisAlongY())
        std::swap(sizes[0], sizes[1]);
    const double area[3] = {machine.getWorkingAreaXSize(), machine.getWorkingAreaYSize(),
                            machine.getWorkingAreaZSize()};
    // One row per axis and four columns: toolpath size, comparison sign, working area with its
    // unit, and verdict. The format string below reads the cells in this order.
    std::string cells[3][4];
    for (int axis = 0; axis < 3; ++axis) {
        // An equal size counts as fitting, in line with the sign shown. The raw numbers are
        // compared, so the verdict does not depend on how the cells are rounded for display.
        const bool fits = sizes[axis] <= area[axis];
        cells[axis][0] = formatDistance(sizes[axis], -1);
        // The sign is a narrow string literal that later passes through QString::fromStdString,
        // which expects UTF-8. The execution character set therefore has to be UTF-8 for it to
        // display correctly.
        cells[axis][1] = fits ? "\u2264" : ">";
        cells[axis][2] = formatDistanceWithUnit(area[axis]);
        cells[axis][3] = fits ? getOkText() : getErrorText();
    }
    // Twelve markers take twelve cells, row by row. A column added to the cells needs a marker in
    // each of the three rows and an argument in the matching place.
    const std::string table =
        printftext::format(std::string("X:  %s %s %s  %s\nY:  %s %s %s  %s\nZ:  %s %s %s  %s"), cells[0][0],
                           cells[0][1], cells[0][2], cells[0][3], cells[1][0], cells[1][1], cells[1][2], cells[1][3],
                           cells[2][0], cells[2][1], cells[2][2], cells[2][3]);
    // The table goes in before the machine name, so a "%" in the name is never read as a marker.
    QString text = getAreaError(2, QStringLiteral("%1"));
    // Passing "%1" as the kind made getAreaError put the marker back, so it is still open for the
    // machine name while %s receives the table. The last arg() scans the whole text, table
    // included, so the cells must not contain numbered markers of their own.
    text.replace(QLatin1String("%s"), QString::fromStdString(table));
    return text.arg(QString::fromStdString(machine.getDisplayName()));
}

// One text for bitmap error 2004 and vector error 3005, which is why it speaks of both the curves
// and the bitmap relief.
QString Txt::getRotaryDepthNotPossibleText()
{
    return tr("The requested rotary vector toolpaths or rotary bitmap toolpaths are not possible, as Kelvora cannot "
              "set the machining depth (which is relative to the top of the block) for a rectangular block.")
           + twoNewLines + tr("Possible solutions:") + newLine + tr("- Use a cylinder shaped material block") + newLine
           + tr("- Project the vector curves / the bitmap relief on a geometry (then the depth is relative to this "
                "geometry)")
           + newLine + tr("- Check 'Use Z-values' for the vector data (then the depth is relative to these Z-values)");
}
