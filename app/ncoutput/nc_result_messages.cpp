/*
 * Turns the result code of an NC write or send into the translated text shown to the user.
 * ncResultMessage() is one switch: simple codes return a fixed text, while the longer ones are put
 * together by the helpers above it. The details struct is read for three codes, the two
 * tool-number errors and the device failure. A caller that has one of these must fill it first.
 */
#include "app/ncoutput/nc_result_messages.h"

#include "app/ncoutput/write_nc_control_text.h"
#include "nc/nc_write_result.h"
#include "ui/toolkit/printf_text.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

// The common tail of the send restrictions: write files instead, or hide what differs.
QString sendAdvice(const QString& hideWhat)
{
    // hideWhat must arrive translated, as it is appended unchanged as the second of the two
    // alternatives.
    return WriteNcControlText::tr("Please write the toolpaths to NC-files and send these to the machine.\nor\n")
           + hideWhat;
}

QString duplicateToolNumberMessage(const NcResultDetails& d)
{
    // This first sentence is left open: it ends either with a colon and the two operations or with
    // a full stop.
    QString text =
        WriteNcControlText::tr("You're using a tool change command and some of your cutters have the same number");
    // Both operations are needed for the pair. If just one is known, its name is dropped too,
    // since half a pair would leave empty quotes in the text.
    if (d.haveFirst && d.haveSecond)
        text += ":\n"
                + printftext::format(WriteNcControlText::tr("'%s' in operation '%s'\nand\n'%s' in operation '%s'"),
                                     d.first.cutterName, d.first.operationName, d.second.cutterName,
                                     d.second.operationName);
    else
        text += ".";
    return text + "\n" + WriteNcControlText::tr("Please correct the tool numbers in the cutter library.");
}

QString deviceFailedMessage(const NcResultDetails& d)
{
    // The causes depend on the kind of device: a print queue calls for other checks than a port
    // opened directly.
    const QString causes =
        d.printerDriver
            ? WriteNcControlText::tr(
                "\n\nYou can check the following possible causes:\n- Is the printer driver configured to use the "
                "correct port ?\n- Does it show any errors in the print queue ?\n- Is the milling machine connected "
                "and switched on ?\n- Are your using the correct cable ?")
            : WriteNcControlText::tr(
                "\n\nYou can check the following possible causes:\n- Does this port exist on your PC ?\n- Does it "
                "show any errors in the device manager ?\n- Is the port in use by some other process ?\n- Has some "
                "printer driver reserved the port ?\n- Is the milling machine connected and switched on ?\n- Are your "
                "using the correct cable ?");
    // The first %s takes the device name, the second the causes, which bring their own leading
    // blank line.
    return printftext::format(WriteNcControlText::tr("Unable to write to %s as specified in 'Options-Preferences'.%s"),
                              d.deviceName.toStdString(), causes.toStdString());
}

} // namespace

QString ncResultCaption()
{
    return WriteNcControlText::tr("NC-Program Error");
}

QString ncResultMessage(int result, const NcResultDetails& d)
{
    switch (result) {
    // Neither success nor the user's own cancel has anything to explain, so callers can pass these
    // codes in as well and get an empty text.
    case NcWriteResult::Written:
    case NcWriteResult::Cancelled: return {};
    case NcWriteResult::FileOutputFailed:
        // The leading :: looks Txt up at global scope, past any Txt inside kelvora.
        return WriteNcControlText::tr("Unable to write the NC-program.") + ::Txt::getFileWriteErrorCauses();
    case NcWriteResult::DuplicateToolNumber: return duplicateToolNumberMessage(d);
    case NcWriteResult::ToolNumberAboveMachine:
        if (!d.haveFirst)
            return {};
        // The arguments must keep the order of the placeholders. With tool number 24 on a machine
        // with 20 tools, the first %d shows 24 and the second 20.
        return printftext::format(
            WriteNcControlText::tr(
                "The cutter '%s' used in operation '%s' has Tool number %d (see cutter library).\nHowever, the tool "
                "changer of your machine '%s' supports only %d tools (see machine library).\nThe NC file can't be "
                "written."),
            d.first.cutterName, d.first.operationName, d.first.toolNumber, d.machineName, d.numberOfTools);
    case NcWriteResult::MachineLimitsFileSize:
        return WriteNcControlText::tr(
            "You have selected a machine that has a maximum (file) size for NC-programs.\nPlease save your "
            "toolpath to file(s) and send these to the machine.");
    // The part and chain variants are written out in full although they differ little: lupdate
    // collects the literals inside tr(), so a text assembled from pieces could not be translated
    // as one.
    case NcWriteResult::PartCuttersDiffer:
        return WriteNcControlText::tr(
                   "You have selected a part that contains operations with different cutters.\nSince the selected "
                   "machine doesn't support tool-changing, the toolpaths can't be sent as one NC-program.\n\n")
               + sendAdvice(WriteNcControlText::tr("Make operations with different cutters invisible."));
    case NcWriteResult::PartTiltsDiffer:
        return WriteNcControlText::tr(
                   "You have selected a part that contains operations with different rotation axis tilt "
                   "angles.\nSince the tilt angle must be set manually, the toolpaths can't be sent as one "
                   "NC-program.\n\n")
               + sendAdvice(WriteNcControlText::tr("Make operations with different tilt angles invisible."));
    case NcWriteResult::ChainCuttersDiffer:
        return WriteNcControlText::tr(
                   "You have selected a chain that contains operations with different cutters.\nSince the selected "
                   "machine doesn't support tool-changing, the toolpaths can't be sent as one NC-program.\n\n")
               + sendAdvice(WriteNcControlText::tr("Make operations with different cutters invisible."));
    case NcWriteResult::ChainTiltsDiffer:
        return WriteNcControlText::tr(
                   "You have selected a chain that contains operations with different rotation axis tilt "
                   "angles.\nSince the tilt angle must be set manually, the toolpaths can't be sent as one "
                   "NC-program.\n\n")
               + sendAdvice(WriteNcControlText::tr("Make operations with different tilt angles invisible."));
    // Here the advice is to hide whole chains, because differing cutters or angles are not the
    // obstacle.
    case NcWriteResult::SeveralChains:
        return WriteNcControlText::tr(
                   "You have selected a part that contains multiple chains of operations.\nEvery chain makes a "
                   "separate NC-program, so these toolpaths can't be sent as one NC-program.\n\n")
               + sendAdvice(WriteNcControlText::tr("Exclude all chains but one by making operations invisible."));
    case NcWriteResult::DeviceFailed: return deviceFailedMessage(d);
    case NcWriteResult::LaserNeedsSpindlespeed:
        return WriteNcControlText::tr("Spindlespeed is not used by postprocessor but is needed for laser cutter.");
    case NcWriteResult::LaserNotConfigured:
        return WriteNcControlText::tr(
            "The milling machine and the postprocessor both need to be configured for using a laser cutter.");
    case NcWriteResult::HotWireNotConfigured:
        return WriteNcControlText::tr(
            "The milling machine and the postprocessor both need to be configured for using a hot wire cutter.");
    // A code without a case of its own ends here, so a value added to NcWriteResult needs a case
    // above to get a text that says more.
    default: return WriteNcControlText::tr("An unknown error occured.");
    }
}

} // namespace kelvora
