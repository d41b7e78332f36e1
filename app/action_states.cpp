/*
 * Computes enabled flags, check marks and tool tips from plain input values without touching a
 * widget. actionStates states its rules through a Builder, which keeps one entry per action in the
 * result. Enabling rules are combined with a logical and, so several may address the same action
 * in either order, whereas a check mark takes the last value written. An action that no rule
 * mentions gets no entry, and find returns null for it.
 */
#include "app/action_states.h"

#include "app/main_window_form.h"
#include "app/main_window_text.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace kelvora {
namespace {

using F = MainWindowForm;

// Commands whose feature comes later: none now, and the rule stays for the next one.
constexpr std::array<FormAction, 0> kNotYetAvailable{};

// While a wizard runs or the animation is shown these are refused even from the toolbar.
const FormAction kNormalModeOnly[] = {
    &F::actionProject_New,
    &F::actionProject_Open,
    &F::actionProject_Save,
    &F::actionProject_LoadGeometryFile,
    &F::actionProject_LoadVectorFile,
    &F::actionProject_LoadBitmapFile,
    &F::actionCalculateToolpaths,
    &F::actionWriteNcFile,
    &F::actionSendToolpaths,
    &F::actionPrintImage,
    &F::actionPrintImagePreview,
    &F::actionView_Layout,
    &F::actionStartWizard,
    &F::actionStartCustomWizard,
    &F::actionRunScript,
};

// Compared exactly, including case, and equal to the default of ncOutputDevice, so a fresh input
// counts as having no device.
constexpr const char* kNoDevice = "None";

// Writes into an ActionStates it only refers to, which must outlive it.
class Builder {
public:
    explicit Builder(ActionStates& states) : m_states(states) {}
    // Later rules refine earlier ones: a rule can only take enabling away.
    void enable(FormAction action, bool enabled)
    {
        ActionState& state = at(action);
        // A new entry starts enabled, so the first rule decides, and a false can't be undone. In
        // normal mode without a device, actionSendToolpaths goes from true to false through the
        // device rule.
        state.enabled = state.enabled && enabled;
    }
    // An action that has only a check rule still gets an entry with enabled left true, so applying
    // the states also enables it, as happens with the toolbar toggle.
    void check(FormAction action, bool checked) { at(action).checked = checked; }

private:
    // Finds the action's entry or appends one. The reference points into the vector, and a later
    // append may move the elements, so it must not be kept past the next call.
    ActionState& at(FormAction action)
    {
        auto it = std::find_if(m_states.actions.begin(), m_states.actions.end(),
                               [action](const ActionState& s) { return s.action == action; });
        if (it == m_states.actions.end())
            return m_states.actions.emplace_back(ActionState{action});
        return *it;
    }
    ActionStates& m_states;
};

} // namespace

const ActionState* ActionStates::find(FormAction action) const
{
    auto it =
        std::find_if(actions.begin(), actions.end(), [action](const ActionState& s) { return s.action == action; });
    // The pointer refers into actions and becomes invalid once that vector grows or is destroyed.
    return it == actions.end() ? nullptr : &*it;
}

std::span<const FormAction> commandsNotYetAvailable()
{
    return kNotYetAvailable;
}

std::pair<QString, QString> sendActionTips(const ActionStateInput& input)
{
    const std::string& device = input.ncOutputDevice;
    QString name;
    QString suffix;
    if (device == kNoDevice) {
        name = KvMainWindowText::tr("Machine");
        suffix = KvMainWindowText::tr(" (needs to be enabled in the Preferences)");
    } else if (device == "Printer driver") {
        name = QString::fromStdString(input.ncOutputMachineName);
    } else if (device == "External program") {
        // Shows the file name without its folders: "/opt/tools/send.sh" gives "send.sh".
        name = QFileInfo(QString::fromStdString(input.ncExternalProgramLocation)).fileName();
    } else {
        name = QString::fromStdString(device);
    }
    // The toolpaths tip comes first and the program tip second, the order in which actionStates
    // unpacks them. The suffix is empty unless no device is set.
    return {KvMainWindowText::tr("Send Toolpaths to %1").arg(name) + suffix,
            KvMainWindowText::tr("Send NC-program File to %1").arg(name) + suffix};
}

ActionStates actionStates(const ActionStateInput& in, UnbuiltCommands unbuilt)
{
    ActionStates states;
    Builder rules(states);
    const bool normal = in.mode == GUIModeNormal;
    const bool part = in.hasProject && in.hasActivePart;
    const bool deviceSet = in.ncOutputDevice != kNoDevice;
    const bool simulationAllowed = part && !in.activePartUsesTilt;

    states.menuBarEnabled = normal;
    states.toolbarEnabled = in.mode != GUIModeAnimationPlays;
    states.navigationPaneEnabled = in.mode == GUIModeNormal || in.mode == GUIModeWizard;
    states.thumbWheelsEnabled = in.mode != GUIModeAnimationPlays;

    // Needed besides the disabled menu bar, because the toolbar stays enabled in every mode except
    // GUIModeAnimationPlays and its buttons would otherwise still work.
    for (FormAction action : kNormalModeOnly)
        rules.enable(action, normal);

    rules.enable(&F::actionProject_SaveGeometryDataAs, in.hasProject && in.projectHasGeometry);
    rules.enable(&F::actionProject_SaveVectorDataAs, in.hasProject && in.projectHasVectorData);
    rules.enable(&F::actionProject_SaveBitmapDataAs, in.hasProject && in.projectHasBitmap);
    // A bitmap can be loaded only into a project that has none yet. The geometry and vector loads
    // have no such condition; existing data merely changes their text to "Add".
    rules.enable(&F::actionProject_LoadBitmapFile, in.hasProject && !in.projectHasBitmap);
    states.loadGeometryAdds = in.hasProject && in.projectHasGeometry;
    states.loadVectorAdds = in.hasProject && in.projectHasVectorData;

    // Adds to the normal-mode rule above, so this action needs both. actionSendNcProgram is tied
    // to the device alone.
    rules.enable(&F::actionSendToolpaths, deviceSet);
    rules.enable(&F::actionSendNcProgram, deviceSet);
    states.sendToolpathsOnToolbar = deviceSet;
    std::tie(states.sendToolpathsTip, states.sendNcProgramTip) = sendActionTips(in);

    const bool gridOperations = part && in.activePartGridOperations > 0;
    for (FormAction action : {&F::actionCalculateZGrids, &F::actionCalculateAllZGrids, &F::actionExportZGrid})
        rules.enable(action, gridOperations);
    // Unlike showing the simulation, exporting it does not depend on the GUI mode.
    rules.enable(&F::actionExportSimulation, simulationAllowed);
    // The command chooses among all operations of the part, vector ones too.
    rules.enable(&F::actionParameters_EditOperation, normal && part && in.activePartOperations > 0);

    rules.enable(&F::actionShowSimulation, normal && simulationAllowed);
    rules.check(&F::actionShowSimulation, part && in.sceneShowsSimulation);
    const bool animationMode = in.mode == GUIModeAnimationShown;
    // Stays enabled while the animation is shown, although normal is false then, so the toggle can
    // be used again from that mode. In normal mode a project is enough; no active part is needed.
    rules.enable(&F::actionShowAnimation, animationMode || (normal && in.hasProject));
    rules.check(&F::actionShowAnimation, part && in.sceneShowsAnimation);

    states.zoomActionsShowZoomIn = in.zoomingDirectionReversed;

    rules.check(&F::actionView_Toolbar, in.toolbarVisible);
    rules.check(&F::actionView_StatusBar, in.statusBarShown);
    rules.check(&F::actionView_GeoInfo, in.partInformationWanted);
    rules.check(&F::actionView_Thumbwheels, in.thumbWheelsVisible);
    rules.check(&F::actionView_ProjectTree, in.projectTreeVisible);
    rules.check(&F::actionView_NCFileList, in.ncFileListVisible);
    const std::pair<FormAction, int> sizes[] = {
        {&F::actionView_ToolbarBtnSize_16, 16}, {&F::actionView_ToolbarBtnSize_24, 24},
        {&F::actionView_ToolbarBtnSize_32, 32}, {&F::actionView_ToolbarBtnSize_48, 48},
        {&F::actionView_ToolbarBtnSize_64, 64},
    };
    // Each size gets an explicit true or false, so the mark of the former size is cleared. A size
    // outside the list, such as 40, leaves all five unchecked.
    for (const auto& [action, px] : sizes)
        rules.check(action, in.toolbarButtonSizePx == px);

    if (unbuilt == UnbuiltCommands::ByTheirRules)
        return states;
    for (FormAction action : kNotYetAvailable)
        rules.enable(action, false);
    return states;
}

} // namespace kelvora
