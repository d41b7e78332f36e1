// Project, part and driver messages of the catalogue: captions, machine, area and part
// errors, part warnings, confirmations, notes after edits and the driver update question.

#include "ui/toolkit/txt.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "foundation/core/product_version.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/printf_text.h"

#include <algorithm>

namespace {

// QString::fromStdString reads the bytes as UTF-8, so names and formatted values have to arrive in
// that encoding; invalid bytes would show as replacement characters.
QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

QString Txt::getLibraryWarningCaption()
{
    return tr("Library Warning");
}
QString Txt::getLibraryErrorCaption()
{
    return tr("Library Error");
}
QString Txt::getPostProcessorPropertyErrorCaption()
{
    return tr("PostProcessor Property Error");
}
QString Txt::getMachinePropertyErrorCaption()
{
    return tr("Machine Property Error");
}
QString Txt::getCutterPropertyErrorCaption()
{
    return tr("Cutter Property Error");
}
QString Txt::getProjectParameterErrorCaption()
{
    return tr("Project Parameter Error");
}
QString Txt::getPartParameterErrorCaption()
{
    return tr("Part Parameter Error");
}
QString Txt::getPartParameterWarningCaption()
{
    return tr("Part Parameter Warning");
}

// The flag works the other way round from the one in getOperationErrorCaption: here true selects
// the general caption, there true selects the named one.
QString Txt::getProjectErrorCaption(bool plain, const kelvora::KvProject& project)
{
    if (plain)
        return getProjectParameterErrorCaption();
    // The name is joined on with + and not through arg(), so percent signs in a project name are
    // taken literally.
    return tr("Error in Project") + QStringLiteral(" '") + fromUtf8(project.name()) + QLatin1Char('\'');
}

// The two flags give four results. For a part named Lid: both set gives "Error in Part 'Lid'";
// only inPart gives " in Part 'Lid'"; only withCaption gives "Part Parameter Error"; neither gives
// an empty string.
QString Txt::getPartErrorCaption(bool inPart, const kelvora::Part& part, int withCaption)
{
    QString caption;
    if (withCaption != 0)
        caption = inPart ? tr("Error") : tr("Part Parameter Error");
    // The space comes first whether or not a caption precedes it, so without the caption the
    // result starts with a blank and reads on from a word that the caller puts in front.
    if (inPart)
        caption += QLatin1Char(' ') + tr("in Part '%1'").arg(fromUtf8(part.name()));
    return caption;
}

QString Txt::getPartWarningCaption(const kelvora::Part& part)
{
    return tr("Warning for Part '%1'").arg(fromUtf8(part.name()));
}

// A status without an entry, 0 included, gives an empty text. So does status 2 when the project
// has no machine, because the message has to quote the postprocessor name kept by that machine.
QString Txt::getProjectError(const kelvora::KvProject& project, int status)
{
    switch (status) {
    case 1: return tr("No valid machine configured.");
    case 2: return project.millingMachine() ? getPostProcessorNotSetError(*project.millingMachine()) : QString();
    default: return {};
    }
}

QString Txt::getPostProcessorNotSetError(const kelvora::MillingMachine& machine)
{
    return printftext::format(
        tr("The postprocessor '%s' for this machine could not be set. The first postprocessor in the list is chosen "
           "instead.\nPossibly the postprocessor file was deleted. Please restore the postprocessor file and restart "
           "Kelvora or select a different postprocessor in the Machine definition."),
        machine.getMissingPostProcessorName());
}

// Shared by operation areas, material blocks and the working-area question. For codes 0, 1, 3 and
// 4 kind is a noun such as "area" that completes the sentence. For code 2 it takes the place of
// the machine name, and the returned text is not finished yet: its %s still has to be replaced by
// the size table, as getToolpathsDontFitText does.
QString Txt::getAreaError(int code, const QString& kind)
{
    switch (code) {
    case 0:
        return tr("The %1 values are invalid.\nMake sure that all dimensions are larger than 0 and that the minimum "
                  "values are lower than the maximum values.")
            .arg(kind);
    case 1: return tr("The %1 cannot cover more than 360 degrees, otherwise the toolpaths will overlap.").arg(kind);
    // arg() replaces only numbered markers, so %s passes through it untouched. That is why the two
    // kinds of marker are mixed in this text; turning %s into %2 would break the replacement made
    // by the caller.
    case 2:
        return tr("The toolpaths will not fit in the working area of the selected machine:\n(%1)\n\nToolpaths > "
                  "Working area\n%s\n\nIf your actual machine is larger than this working area, you can edit the "
                  "machine definition: Options > Library of Machines > Edit.\n\nPress Cancel to change your "
                  "settings.\nPress OK to still write the NC file.")
            .arg(kind);
    case 3:
        return tr("The %1 together with the borders results in negative dimensions. There is nothing left to cut.")
            .arg(kind);
    case 4:
        return tr("The %1 angles should be between -360 and 360 degrees, as your machine definition does not allow "
                  "A-values above 360 degrees. You can change that in the Advanced Machine Settings, by checking "
                  "option 'A-values may exceed 360'.")
            .arg(kind);
    default: return {};
    }
}

QString Txt::getInvalidDimensionsError(const QString& kind)
{
    return getAreaError(0, kind);
}

// Codes 2, 3 and 4 borrow the area texts 0, 1 and 4 with "material block" as the noun. The numbers
// 7 and 8 have no text and give an empty string, like any unknown code. These numbers are separate
// from the shared operation codes: 6 here is about the maximum R value, there about the spindle
// speed.
QString Txt::getPartError(int code)
{
    switch (code) {
    case 1: return tr("The name of the part is obligatory.");
    case 2: return getAreaError(0, tr("material block"));
    case 3: return getAreaError(1, tr("material block"));
    case 4: return getAreaError(4, tr("material block"));
    case 5: return tr("The minimum R value should be 0 or higher.");
    case 6: return tr("The maximum R value should be higher than 0.");
    case 9:
        return tr("Kelvora is unable to perform the requested rotation as you have specified a custom material "
                  "block.\nCustom material blocks can only be rotated when using angles that are a multiple of 90 "
                  "degrees.\n\nPlease set the block to one of the non-custom material block settings before setting "
                  "rotations, and after that specify the custom material block\n(if needed you can temporarily "
                  "scale down to make rotating possible).");
    case 10:
        return tr("Kelvora is unable to perform the requested rotation.\nFreeform areas can only be rotated when "
                  "using XY-angle-shifts\nthat are a multiple of 180 degrees, and a Z-angle-shift that is multiple "
                  "of 90 degrees.");
    case 11:
        return tr("Kelvora is unable to perform the requested rotation.\nYou have specified at least one custom "
                  "operation area.\nCustom areas can only be rotated when using angles that are a multiple of 90 "
                  "degrees.");
    case 12:
        return tr("Kelvora is unable to perform the requested transformation as you have specified a custom "
                  "material block.\nFor parts that use a rotation axis and a custom material block the only "
                  "permitted transformation is scaling (using positive scale-factors).\n\nPlease set the block to "
                  "one of the non-custom material block settings before doing other transformations, and after "
                  "that specify the custom material block.");
    case 13:
        return tr("Kelvora is unable to perform the requested transformation as you have specified at least one "
                  "custom operation area.\nFor parts that use a rotation axis and a custom operation area the only "
                  "permitted transformation is scaling (using positive scale-factors).\n\nPlease set all the "
                  "operation areas to 'Use material block' before doing other transformations, and after that "
                  "specify the custom area.");
    default: return {};
    }
}

QString Txt::getPartWarning(const kelvora::Part& part, int code, int view)
{
    // Only code 15 quotes a measured depth, so for the other codes the operations are not visited
    // and the 0.0 passed on is never shown.
    if (code != 15)
        return getPartWarningText(code, 0.0);
    // The deepest the rounded end of any concerned operation goes below the block, and its kind:
    // a ball nose with a flat tip goes down by the height of its rounded corner only.
    double deepest = 0.0;
    // Ball is also the outcome when no operation goes below the block; the text is then built with
    // a depth of 0.
    RoundedEnd end = RoundedEnd::Ball;
    for (kelvora::OperationBase* operation : part.operationsForView(view)) {
        // The correction is asked for with a list of one operation at a time. Asking for all of
        // them together would give no way to tell which cutter a depth belongs to, and the wording
        // depends on that cutter.
        const double depth = part.ballNoseCorrection({operation});
        // Zero and negative depths are skipped, and on equal depths the first operation stays.
        // With depths 1.5, 3 and 3 the second operation sets both the depth and the wording.
        // Written with the negation, the test also skips a depth that is not a number.
        if (!(depth > deepest))
            continue;
        deepest = depth;
        const kelvora::Cutter* cutter = operation->cutter();
        // The flat-tip wording needs the matching cutter type and a flute radius larger than the
        // tip radius, since only then is there a rounded corner. Flute radius 3 with tip radius 1
        // counts as FlatTip; 3 with 3 falls back to Ball, and so does an operation without a
        // cutter. End and depth are set in the same pass, so they always describe the same
        // operation.
        end = cutter && cutter->getType() == kelvora::CutterType::BallNoseFlatTip
                      && cutter->getFluteRadius() > cutter->getTipRadius()
                  ? RoundedEnd::FlatTip
                  : RoundedEnd::Ball;
    }
    return getPartWarningText(code, deepest, end);
}

// Gives the text without needing a part, for callers that already know the depth. depthBelowBlock
// and end are read by code 15 only.
QString Txt::getPartWarningText(int code, double depthBelowBlock, RoundedEnd end)
{
    switch (code) {
    case 14:
        return tr("It is impossible to rotate the block 360 degrees, as the block would collide with the working "
                  "table.\n\nThe problem might be that the rotation-axis is located outside your part:\nto solve "
                  "this check the option Center Geometry, either on the wizard page or on Tab page Transform of the "
                  "Part parameters.\n\nOther options to solve the problem include:\n- Scale down the size of the "
                  "object, either on the wizard page or on Tab page Transform of the Part parameters.\n- Change the "
                  "definition of your machine in Kelvora (Distance to working table of machine).\n\nPress Cancel to "
                  "change your settings.\nPress OK to still write the NC file.");
    case 15:
        // Both variants quote the same figure but name it differently: the height of the rounded
        // corner here, the height of the ball nose tip below.
        if (end == RoundedEnd::FlatTip)
            return tr("You are using a ball nose cutter with a flat tip.\nThis cutter may go %1 (the height of its "
                      "rounded corner) below the material block. This is needed to completely machine the geometry "
                      "there.\nTake care not to damage your machine's working table!")
                .arg(fromUtf8(formatDistanceWithUnit(depthBelowBlock)));
        return tr("You are using a ball nose cutter.\nThis cutter may go %1 (the height of the ball nose tip) below "
                  "the material block. This is needed to completely machine the geometry there.\nTake care not to "
                  "damage your machine's working table!")
            .arg(fromUtf8(formatDistanceWithUnit(depthBelowBlock)));
    case 16:
        return tr("The custom ambient level is lower than the bottom of the material block for at least one of the "
                  "geometry operations, so the cutter will cut below the bottom of the block!\n\nPress Cancel to "
                  "change your settings.\nPress OK to still write the NC file.");
    default: return {};
    }
}

// The same two lines are also written out at the end of part warnings 14 and 16 and of
// getAreaError code 2. They are separate translation keys, so a change of wording or of the
// buttons has to be made in each of them.
QString Txt::getStillWriteQuestion()
{
    return tr("Press Cancel to change your settings.\nPress OK to still write the NC file.");
}

QString Txt::getBatchStillWritesNote()
{
    return tr("Batch output: nobody to ask, the NC file is written anyway.");
}

// The removal and move questions use printf markers, so the names go through printftext::format as
// std::string and need no conversion first.
QString Txt::getRemovePartQuestion(const std::string& partName)
{
    return printftext::format(tr("Do you really want to remove this part\n'%s' ?"), partName);
}

QString Txt::getRemoveOperationQuestion(const std::string& partName, const std::string& operationName)
{
    // The parameters come as part, then operation, but the sentence names the operation first, so
    // they are handed over in reverse. Both are plain strings, so the compiler would not notice a
    // swap.
    return printftext::format(tr("Do you really want to remove this operation \n'%s' of part '%s' ?"), operationName,
                              partName);
}

QString Txt::getMoveOperationQuestion(const std::string& partName, const std::string& operationName)
{
    // The same reversal as in the removal question: operation first, then part.
    return printftext::format(tr("Do you really want to move this operation \n'%s' of part '%s' ?"), operationName,
                              partName);
}

QString Txt::getPartNameNotUniqueError()
{
    return tr("The part name you entered is already present within this project, please choose a unique name "
              "within this project.");
}

// Speaks about the project as a whole, whereas the singular version above refers to one name that
// has just been entered.
QString Txt::getPartNamesNotUniqueError()
{
    return tr("The names of the parts should be unique within this project, please make sure all part names are "
              "unique within this project.");
}

QString Txt::getOperationNameNotUniqueError()
{
    return tr("The operation name you entered is already present within this part, please choose a unique name "
              "within this part.");
}

QString Txt::getOperationNamesNotUniqueError()
{
    return tr("The names of the operations should be unique within this part, please make sure all operation names "
              "are unique within this part.");
}

QString Txt::getSupportTabsChangedNote()
{
    return tr("The supporttabs of the 1st part might be changed. Check all other parts with the Support-setting "
              "'Use tabs of 1st part'.");
}

QString Txt::getSpeedsResetNote()
{
    return tr("The speed values and units of all the operations, have been reset to the default values of the "
              "machine you've selected.");
}

// Either flag alone is enough to produce the note; only when both are false is the result empty,
// which means there is nothing to tell.
QString Txt::getMultipleCadTypesTransformNote(bool first, bool second)
{
    if (!first && !second)
        return {};
    return tr("Kelvora will not transform the custom material block and the custom operation areas, as multiple CAD "
              "types are present. Otherwise the material block might be transformed multiple times, once for every "
              "CAD type.");
}

QString Txt::getProjectionTurnedOffNote()
{
    return tr("For all vector operations that do not have a geometry operation in front of them, projection will be "
              "turned off.");
}

QString Txt::getBitmapDimensionsReferenceNote(bool usesFileDpi)
{
    // Two full sentences are kept instead of one with an inserted ending, so each can be
    // translated as a whole.
    return usesFileDpi ? tr("The bitmap operation to be removed is referenced by the bitmap dimensions settings, "
                            "these settings will be set to bitmap file DPI instead.")
                       : tr("The bitmap operation to be removed is referenced by the bitmap dimensions settings, "
                            "these settings will be set to custom dimensions instead.");
}

QString Txt::getOperationInSimulationRemoveNote()
{
    return tr("This operation is used in a simulation. Therefore the simulation will be reset when it is removed.");
}

QString Txt::getSimulationChangeNote()
{
    return tr("Changes that apply to a simulation will cause the simulation to be reset.");
}

QString Txt::getSimulationSettingsChangeNote()
{
    // Passes the general simulation note on, so rewording that note changes this one too.
    return getSimulationChangeNote();
}

QString Txt::getThisSimulationChangeNote()
{
    return tr("Changes that apply to the simulation will cause the simulation to be reset.");
}

// Built on the variant that says "the simulation", because the first sentence has already
// introduced a particular one.
QString Txt::getOperationInSimulationNote()
{
    return tr("This operation is used in the simulation.") + QLatin1Char(' ') + getThisSimulationChangeNote();
}

// The new version is always that of the running program; only the old one comes from the caller.
// An empty list of names is accepted and leaves out the list, while the question itself stays
// complete.
QString Txt::getDriverUpdateQuestion(const kelvora::ProductVersion& oldVersion,
                                     const std::vector<std::string>& driverNames)
{
    const QString newText = fromUtf8(kelvora::ProductVersion::current().toString());
    const QString oldText = fromUtf8(oldVersion.toString());
    // arg() is applied to each translated piece before that piece is appended, never to the
    // growing text. A driver name with a percent sign and a digit therefore cannot be mistaken for
    // a marker.
    QString text = tr("Kelvora Version %1 has installed new driver files for your default machine and/or "
                      "postprocessor.")
                       .arg(newText);
    for (const std::string& name : driverNames)
        text += QStringLiteral("\n - ") + fromUtf8(name);
    text += newLine
            + tr("In case you prefer to keep using your old driver files Kelvora can now copy these from Version %1.")
                  .arg(oldText);
    // In this piece %1 is the new version, while in the one before it is the old version. Each
    // marker number counts only within its own tr() text, so the arguments have to be checked
    // piece by piece.
    text += newLine
            + tr("This will overwrite the new V%1 drivers and thus disable new functionality for this machine and/or "
                 "postprocessor (in case present).")
                  .arg(newText);
    // Here the old version is %1 and the new one %2: with 5.1 and 6.0 it asks to copy the old V5.1
    // files to V6.0.
    text += newLine + tr("Do you want to copy the old V%1 driver files to V%2?").arg(oldText, newText);
    return text;
}
