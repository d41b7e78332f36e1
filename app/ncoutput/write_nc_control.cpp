/*
 * Takes the active part's toolpaths, or an existing NC file, to their destination: a file, an
 * output device or an external program. Each path first settles what can stop it (calculation,
 * differing cutters or tilts, program number, machine ready), then runs the job under a
 * ProgressHandler and reports its result code as a message. runWriter() is shared by the paths
 * that generate a program, and runDeviceJob() by those that need a device. The preferences choose
 * between device and external program, and the last file's path is kept in one store for the whole
 * process.
 */
#include "app/ncoutput/write_nc_control.h"

#include "app/ncoutput/external_nc_program.h"
#include "app/ncoutput/nc_output_device.h"
#include "app/ncoutput/nc_result_messages.h"
#include "app/ncoutput/nc_send_job.h"
#include "app/ncoutput/write_nc_control_text.h"
#include "app/progress_handler.h"
#include "app/progress_handler_signals.h"
#include "dialogs/ncoutput/dlg_check_machine.h"
#include "dialogs/ncoutput/dlg_nc_prog_number.h"
#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/platform/cancel_token.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"
#include "nc/nc_write_result.h"
#include "nc/output_device.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/messenger.h"

#include <boost/signals2/connection.hpp>

#include <cmath>
#include <exception>
#include <filesystem>

#include <QCoreApplication>

namespace kelvora {

namespace {

constexpr int ncSaveKind = 5;
constexpr int ncOpenKind = 4;
constexpr int toolChangeNotSupported = 2;
// These two are compared with the value stored in the preferences, so they must keep its exact
// spelling and stay untranslated. The texts for the user come from deviceDisplayName().
const std::string externalProgram = "External program";
const std::string printerDriver = "Printer driver";

// A static inside the function is made on first use and shared by all WriteNcControl objects, so
// the path outlives the one that stored it.
std::string& lastNcFileStore()
{
    static std::string path;
    return path;
}

// Does not return null: without active preferences the callers get a set of defaults, made once.
// The active ones are looked up on each call, so preferences activated later are picked up.
const Preferences* preferences()
{
    static const Preferences defaults(false);
    const Preferences* active = activePreferences();
    return active ? active : &defaults;
}

// The names a tool-number message shows of the operations the writer refused.
NcResultDetails writerDetails(const NcProgramWriter& writer, const Part& part, int view, bool chained)
{
    NcResultDetails details;
    // The writer names refused operations by index alone. The list is collected again to look them
    // up, so view and chained must be the same as in the write, or an index could point to another
    // operation.
    const NcProgramInput input = collectNcProgram(part, view, chained);
    const auto fill = [&](int index, NcResultDetails::Operation& out) {
        // An index outside the list means there is no such operation. With three operations, -1
        // and 3 both give false and leave out at its defaults.
        if (index < 0 || static_cast<std::size_t>(index) >= input.operations.size())
            return false;
        const NcOperationInput& op = input.operations[static_cast<std::size_t>(index)];
        out.operationName = op.name;
        // An operation without a cutter still counts as found; its cutter name stays empty and its
        // tool number 0.
        if (op.cutter) {
            out.cutterName = op.cutter->getDisplayName();
            out.toolNumber = op.cutter->getNumberInMachine();
        }
        return true;
    };
    details.haveFirst = fill(writer.failedOperation(), details.first);
    details.haveSecond = fill(writer.failedOperation2(), details.second);
    if (input.machine) {
        details.machineName = input.machine->getDisplayName();
        details.numberOfTools = input.machine->getNumberOfTools();
    }
    return details;
}

} // namespace

WriteNcControl::WriteNcControl(KvProject* project, CalcControl* calc, QWidget* parent)
    : m_project(project), m_calc(calc), m_parent(parent)
{
    // The parent for dialogs is the one given, else the widget of the calculation control, else
    // the default parent.
    if (!m_parent && m_calc)
        m_parent = m_calc->parentWidget();
    if (!m_parent)
        m_parent = calcControlDefaultParent();
}

WriteNcControl::~WriteNcControl()
{
    // Takes this object's pointer back out of the calculation control, which would otherwise keep
    // it after the object is gone.
    if (m_calc)
        m_calc->setWriteNcControl(nullptr);
}

// ---- write -----------------------------------------------------------------------------

bool WriteNcControl::writeNcProgram(int view, const std::string& fileName, int /*flag*/)
{
    // fileName may be empty here: while this object is registered with m_calc below, askFileName()
    // can fill the member. That is why the name is tested after ensureToolpaths() and not before.
    m_outputFileName = fileName;
    Part* part = m_project ? m_project->activePart() : nullptr;
    if (!m_calc || !part)
        return false;
    m_calc->setWriteNcControl(this);
    bool chained = false;
    const bool ready = m_calc->ensureToolpaths(view, true, true, &chained, true);
    m_calc->setWriteNcControl(nullptr);
    // The order matters: the program number dialog comes up once the toolpaths and the file name
    // are settled, so the user is not asked for a number that would go unused.
    if (!ready || m_outputFileName.empty() || !askProgramNumber())
        return false;
    NcProgramWriter writer(std::filesystem::path(m_outputFileName), false);
    NcResultDetails details;
    std::unique_ptr<ProgressHandler> own;
    const int result = runWriter(jobHandler(own), writer, chained, view, details);
    if (result == NcWriteResult::Written) {
        rememberLastNcFile(m_outputFileName);
        return true;
    }
    reportError(result, &details);
    return false;
}

bool WriteNcControl::askFileName()
{
    // A name that is already set is kept, so the user is asked at most until a name exists. False
    // means that it is still empty, as after a dismissed dialog.
    if (m_outputFileName.empty())
        m_outputFileName = chooseOutputFile();
    return !m_outputFileName.empty();
}

void WriteNcControl::setPresetFileName(const std::string& path)
{
    m_presetPath = path;
    // The flag, not the path, decides in chooseOutputFile() whether a dialog opens, so the two are
    // set and cleared together.
    m_preset = true;
}

void WriteNcControl::clearPresetFileName()
{
    m_presetPath.clear();
    m_preset = false;
}

std::string WriteNcControl::outputExtension() const
{
    const PostProcessor* pp = m_project ? m_project->postProcessor() : nullptr;
    return pp ? pp->outputFileExtension() : std::string();
}

QString WriteNcControl::outputFilter() const
{
    // "*" only in the filter: a postprocessor without extension lists every file.
    const std::string extension = outputExtension();
    // With extension "nc" the first entry reads (*.nc), without one (*.*).
    return WriteNcControlText::tr("NC-Program-files (*.%1);;All Files (*.*)")
        .arg(QString::fromStdString(extension.empty() ? std::string("*") : extension));
}

std::string WriteNcControl::presetOutputPath() const
{
    std::string path = m_presetPath;
    const std::string extension = outputExtension();
    const std::string given = std::filesystem::path(path).extension().string();
    // A path that already has an extension is kept as it is. With output extension "nc", "part"
    // and "part." both become "part.nc", while "part.txt" stays; the test for a trailing dot
    // prevents "part..nc".
    if (!extension.empty() && (given.empty() || given == ".")) {
        if (path.empty() || path.back() != '.')
            path += '.';
        path += extension;
    }
    return path;
}

std::string WriteNcControl::chooseOutputFile()
{
    if (m_preset)
        return presetOutputPath();
    // The project's name is offered as the default if the project has a file path; otherwise the
    // name field starts empty.
    const QString defaultName =
        m_project && !m_project->hasNoFilePath() ? QString::fromStdString(m_project->name()) : QString();
    return runSaveDialog(WriteNcControlText::tr("Write NC-Program As"), defaultName, outputFilter()).toStdString();
}

bool WriteNcControl::askProgramNumber()
{
    const PostProcessor* pp = m_project ? m_project->postProcessor() : nullptr;
    // True means go on. Without a postprocessor, or with one that uses no program number, no
    // dialog is shown.
    return !pp || !pp->usesProgramNumber() || runProgramNumberDialog();
}

// Returns the handler set on this object, or else makes one in own. The caller keeps own alive for
// as long as it uses the reference.
ProgressHandler& WriteNcControl::jobHandler(std::unique_ptr<ProgressHandler>& own)
{
    if (m_progressHandler)
        return *m_progressHandler;
    own = std::make_unique<ProgressHandler>(m_parent);
    return *own;
}

int WriteNcControl::runWriter(ProgressHandler& handler, NcProgramWriter& writer, bool chained, int view,
                              NcResultDetails& details)
{
    // The project and its active part are used unchecked here, so callers test both before they
    // start a job.
    Part* part = m_project->activePart();
    int result = NcWriteResult::FileOutputFailed;
    try {
        // The qualified name reaches the free function; inside the class, the member
        // writeNcProgram would hide it.
        result = handler.run([&] { return kelvora::writeNcProgram(writer, *part, view, chained, &handler); }, false);
    } catch (const std::exception&) {
        // A device write broken off by a cancel may also end here as a failure; runDeviceJob()
        // then turns it into Cancelled.
        result = NcWriteResult::FileOutputFailed;
    }
    // Just these two messages name operations. The assignment replaces the whole struct, including
    // a device name set by runDeviceJob(), which neither message uses. For other results the
    // caller's details stay as they were.
    if (result == NcWriteResult::DuplicateToolNumber || result == NcWriteResult::ToolNumberAboveMachine)
        details = writerDetails(writer, *part, view, chained);
    return result;
}

// ---- send a file -----------------------------------------------------------------------

void WriteNcControl::sendNcProgram()
{
    const QString title = WriteNcControlText::tr("Send NC-Program To Machine") + " ("
                          + deviceDisplayName(preferences()->ncOutputDevice()) + ")";
    const QString path = runOpenDialog(title, outputFilter());
    if (!path.isEmpty())
        sendFile(path.toStdString());
}

int WriteNcControl::sendFile(const std::string& path)
{
    const Preferences& prefs = *preferences();
    // The external program is given the user's own file, so neither a device nor a temporary copy
    // is involved.
    if (prefs.ncOutputDevice() == externalProgram) {
        if (!startExternalProgram(path))
            Messenger::critical(m_parent, WriteNcControlText::tr("Could not start external program!"));
        rememberLastNcFile(path);
        return NcWriteResult::Written;
    }
    if (!confirmMachineReady())
        return NcWriteResult::Written;
    const int result = runDeviceJob(
        [&](IOutputDevice& device, ProgressHandler& handler, const std::string& destination, NcResultDetails&) {
            try {
                return handler.run([&] { return sendNcFileToDevice(path, device, &handler, destination); }, false);
            } catch (const std::exception&) {
                // The casts give the returns one common type, which a lambda without a declared
                // return type needs.
                if (handler.isCancelled())
                    return int(NcWriteResult::Cancelled);
                // The message is shown right here. Written then has an empty text in
                // ncResultMessage(), so runDeviceJob() adds no second explanation.
                Messenger::critical(m_parent, WriteNcControlText::tr("An unknown error occured"));
                return int(NcWriteResult::Written);
            }
        });
    rememberLastNcFile(path);
    return result;
}

int WriteNcControl::runDeviceJob(const DeviceJob& job)
{
    const Preferences& prefs = *preferences();
    // Declared before the device, which holds a pointer to it, and before the connection below:
    // locals are destroyed in reverse order, so the token outlasts both.
    platform::CancelToken token;
    const std::unique_ptr<IOutputDevice> device = makeNcOutputDevice(prefs, &token);
    NcResultDetails details;
    details.deviceName = deviceDisplayName(prefs.ncOutputDevice());
    details.printerDriver = prefs.ncOutputDevice() == printerDriver;
    // This value stands if no device could be made, for instance for the choice "None", and the
    // user is told that the device failed.
    int result = NcWriteResult::DeviceFailed;
    if (device) {
        const std::string destination = details.printerDriver ? prefs.ncOutputMachineName() : device->displayName();
        std::unique_ptr<ProgressHandler> own;
        ProgressHandler& handler = jobHandler(own);
        // A blocked write returns when the user cancels.
        const boost::signals2::scoped_connection cancel = handler.handlerSignals().cancelRequested.connect(
            [&token](const Worker&) { platform::cancelThreadSynchronousIo(token); });
        result = job(*device, handler, destination, details);
        // A write the cancel broke off fails; the user asked for that, so no message.
        if (result != NcWriteResult::Written && handler.isCancelled())
            result = NcWriteResult::Cancelled;
    }
    reportError(result, &details);
    return result;
}

// ---- send toolpaths --------------------------------------------------------------------

void WriteNcControl::sendToolpaths(int view, bool skipChainQuestion)
{
    const PostProcessor* pp = m_project ? m_project->postProcessor() : nullptr;
    Part* part = m_project ? m_project->activePart() : nullptr;
    if (!pp || !part || !m_calc)
        return;
    // Tested first, before the user is asked anything or toolpaths are calculated, since no later
    // answer could lift the size limit.
    if (pp->useMaximumOutputFilesize()) {
        reportError(NcWriteResult::MachineLimitsFileSize);
        return;
    }
    bool chained = false;
    OperationBase* head = nullptr;
    bool severalChains = false;
    if (!skipChainQuestion && part->singleChainHead(&head, &severalChains)) {
        // Yes sends the whole chain, Cancel ends the command, and any other answer goes on with
        // the part's toolpaths as if there were no chain.
        const QMessageBox::StandardButton answer = m_calc->chainQuestion(true);
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Yes) {
            // Each chain makes a program of its own, so with several of them there is no single
            // one to send.
            if (severalChains) {
                reportError(NcWriteResult::SeveralChains);
                return;
            }
            // The comparison of cutters and tilts needs no toolpaths, so it runs before the chain
            // is calculated and spares the user the wait if it fails.
            if (!checkChainForSending(head) || !m_calc->checkChain(head) || !m_calc->calculateChain(view, head))
                return;
            chained = true;
        }
    }
    // The chain branch has done its own checks and calculation, so this applies to the part alone.
    if (!chained && (!m_calc->calculateToolpathsForOutput(view, true, true) || !checkPartForSending(view)))
        return;
    if (!askProgramNumber())
        return;
    if (preferences()->ncOutputDevice() == externalProgram)
        sendThroughExternalProgram(view, chained);
    else
        sendThroughDevice(view, chained);
}

bool WriteNcControl::checkChainForSending(OperationBase* first)
{
    // Comparing neighbours is enough to find a change of cutter: in a chain with cutters A, A, B
    // the second pair fails. A chain of one operation has no pair and passes.
    std::vector<OperationBase*> chain;
    m_project->appendChain(first, chain);
    const PostProcessor* pp = m_project->postProcessor();
    const bool noToolChange = pp && pp->toolChangeMethod() == toolChangeNotSupported;
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const OperationBase* a = chain[i - 1];
        const OperationBase* b = chain[i];
        if (noToolChange && a->cutter() != b->cutter()) {
            reportError(NcWriteResult::ChainCuttersDiffer);
            return false;
        }
        // Tilts count if both parts use the tilt option. The tolerance absorbs rounding: 30 and
        // 30.0000005 pass as equal, 30 and 30.1 do not.
        const bool tilted = a->part() && b->part() && a->part()->useTiltOption() && b->part()->useTiltOption();
        if (tilted && std::abs(a->axisTiltAngle() - b->axisTiltAngle()) > 1e-6) {
            reportError(NcWriteResult::ChainTiltsDiffer);
            return false;
        }
    }
    return true;
}

// The counterpart of checkChainForSending() for a whole part, judged by the operations shown in
// the view. Without a postprocessor the cutter test is skipped, but the tilt test still runs.
bool WriteNcControl::checkPartForSending(int view)
{
    Part* part = m_project->activePart();
    const PostProcessor* pp = m_project->postProcessor();
    if (pp && pp->toolChangeMethod() == toolChangeNotSupported && part->showsOperationsWithDifferentCutters(view)) {
        reportError(NcWriteResult::PartCuttersDiffer);
        return false;
    }
    if (part->useTiltOption() && part->showsOperationsWithDifferentTiltAngles(view)) {
        reportError(NcWriteResult::PartTiltsDiffer);
        return false;
    }
    return true;
}

int WriteNcControl::sendThroughDevice(int view, bool chained)
{
    // Asked before runDeviceJob() makes the device, so a refusal leaves the port or queue
    // untouched.
    if (!confirmMachineReady())
        return NcWriteResult::Cancelled;
    return runDeviceJob(
        [&](IOutputDevice& device, ProgressHandler& handler, const std::string&, NcResultDetails& details) {
            // This writer is built on the device instead of a path, so the program goes out
            // without a file in between. The details filled by runWriter() are those that
            // runDeviceJob() reports.
            NcProgramWriter writer(&device);
            return runWriter(handler, writer, chained, view, details);
        });
}

int WriteNcControl::sendThroughExternalProgram(int view, bool chained)
{
    // The file exists, empty, before the writer opens it. Its extension comes from the
    // postprocessor, so the program receives the usual kind of name.
    const std::filesystem::path path = createPrivateNcFile(outputExtension());
    if (path.empty()) {
        reportError(NcWriteResult::FileOutputFailed);
        return NcWriteResult::FileOutputFailed;
    }
    NcProgramWriter writer(path, true);
    NcResultDetails details;
    std::unique_ptr<ProgressHandler> own;
    const int result = runWriter(jobHandler(own), writer, chained, view, details);
    if (result == NcWriteResult::Written) {
        // The file stays for the program, which reads it after we return.
        if (!startExternalProgram(path.string()))
            Messenger::critical(m_parent, WriteNcControlText::tr("Could not start external program!"));
        return result;
    }
    reportError(result, &details);
    return result;
}

// ---- messages and the user's answers -----------------------------------------------------

void WriteNcControl::reportError(int result, const NcResultDetails* details)
{
    // Callers without details get an empty struct, which is enough for codes whose text names no
    // operation or device.
    Messenger::warning(m_parent, ncResultMessage(result, details ? *details : NcResultDetails{}), ncResultCaption());
}

std::string WriteNcControl::lastNcFile()
{
    return lastNcFileStore();
}

void WriteNcControl::rememberLastNcFile(const std::string& path)
{
    if (path != lastNcFileStore())
        lastNcFileStore() = path;
}

QString WriteNcControl::deviceDisplayName(const std::string& device)
{
    // tr() is given literals again instead of the constants, because lupdate cannot collect a
    // variable. Port names are shown as stored.
    if (device == printerDriver)
        return WriteNcControlText::tr("Printer driver");
    if (device == externalProgram)
        return WriteNcControlText::tr("External program");
    if (device == "None")
        return WriteNcControlText::tr("None");
    return QString::fromStdString(device);
}

QString WriteNcControl::runSaveDialog(const QString& title, const QString& defaultName, const QString& filter)
{
    return FileDialog::getSaveFileName(ncSaveKind, m_parent, title, defaultName, filter, nullptr, {}, true);
}

QString WriteNcControl::runOpenDialog(const QString& title, const QString& filter)
{
    return FileDialog::getOpenFileName(ncOpenKind, m_parent, title, filter);
}

bool WriteNcControl::confirmMachineReady()
{
    DlgCheckMachine dialog(m_parent);
    // Closing the dialog in any way other than accepting it counts as a no.
    return dialog.exec() == QDialog::Accepted;
}

bool WriteNcControl::runProgramNumberDialog()
{
    DlgNcProgNumber dialog(m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WriteNcControl::startExternalProgram(const std::string& path)
{
    // The location is read anew for each start, so a changed preference takes effect at once. If
    // it is empty, nothing is started and the result is false.
    return startExternalNcProgram(preferences()->ncExternalProgramLocation(), path);
}

} // namespace kelvora
