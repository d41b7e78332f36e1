/*
 * Holds the program's changeable texts in one UiState object and the names of started logs in a
 * separate StartedLogs object. The getters hand out references into UiState and the setters
 * overwrite its fields in place. UiState has no lock, so a setter must not run while another
 * thread reads; markLogStarted() does its own locking.
 */
#include "foundation/core/program_state.h"

#include <mutex>
#include <set>

namespace kelvora {
namespace {

// The names in effect until a setter replaces them. Nothing here restores one of these fallbacks
// once it has been overwritten.
struct DefaultItemNames {
    std::string project = "untitled";
    std::string part = "part";
    std::string operation = "operation";
    std::string vectorOperation = "Vector operation";
    std::string bitmapOperation = "bitmap operation";
    std::string machine = "nameless-machine";
    std::string cutter = "nameless-cutter";
    std::string postProcessor = "nameless-postprocessor";
};

// The language starts as "en"; the NC output path and the two QString fields are empty until their
// setters run.
struct UiState {
    DefaultItemNames names;
    std::string interfaceLanguage = "en";
    std::string lastNcOutputFile;
    QString startupScreenInfo;
    QString infoIconImageTag;
    ViewOverlayLabels overlayLabels;
    UnitNames distanceUnits;
    UnitNames angleUnits;
    UnitNames timeUnits;
};

// Built on first use, so no program-wide object can see it before it exists.
UiState& state()
{
    static UiState instance;
    return instance;
}

// The mutex sits beside the set it guards; the names must not be touched without holding it.
struct StartedLogs {
    std::mutex mutex;
    std::set<std::string, std::less<>> names;
};

StartedLogs& startedLogs()
{
    static StartedLogs instance;
    return instance;
}

} // namespace

// The reference stays valid, but its text changes with the next setDefaultProjectName(), so copy
// it to keep the old name. The same holds for the other getters and their setters.
const std::string& defaultProjectName()
{
    return state().names.project;
}
const std::string& defaultPartName()
{
    return state().names.part;
}
const std::string& defaultOperationName()
{
    return state().names.operation;
}
const std::string& defaultVectorOperationName()
{
    return state().names.vectorOperation;
}
const std::string& defaultBitmapOperationName()
{
    return state().names.bitmapOperation;
}
const std::string& defaultMachineName()
{
    return state().names.machine;
}
const std::string& defaultCutterName()
{
    return state().names.cutter;
}
const std::string& defaultPostProcessorName()
{
    return state().names.postProcessor;
}

const std::string& interfaceLanguage()
{
    return state().interfaceLanguage;
}
// Taken by value and moved in, so a temporary is stored without copying its text. The code is not
// compared with languageCodes here.
void setInterfaceLanguage(std::string code)
{
    state().interfaceLanguage = std::move(code);
}

void setDefaultProjectName(std::string name)
{
    state().names.project = std::move(name);
}
void setDefaultPartName(std::string name)
{
    state().names.part = std::move(name);
}
void setDefaultOperationName(std::string name)
{
    state().names.operation = std::move(name);
}
void setDefaultVectorOperationName(std::string name)
{
    state().names.vectorOperation = std::move(name);
}
void setDefaultBitmapOperationName(std::string name)
{
    state().names.bitmapOperation = std::move(name);
}
void setDefaultMachineName(std::string name)
{
    state().names.machine = std::move(name);
}
void setDefaultCutterName(std::string name)
{
    state().names.cutter = std::move(name);
}
void setDefaultPostProcessorName(std::string name)
{
    state().names.postProcessor = std::move(name);
}

const std::string& lastNcOutputFile()
{
    return state().lastNcOutputFile;
}
void setLastNcOutputFile(std::string path)
{
    state().lastNcOutputFile = std::move(path);
}

const QString& startupScreenInfo()
{
    return state().startupScreenInfo;
}
void setStartupScreenInfo(QString info)
{
    state().startupScreenInfo = std::move(info);
}

const QString& infoIconImageTag()
{
    return state().infoIconImageTag;
}
void setInfoIconImageTag(QString tag)
{
    state().infoIconImageTag = std::move(tag);
}

const ViewOverlayLabels& viewOverlayLabels()
{
    return state().overlayLabels;
}
// Replaces the whole set; to change one label, copy viewOverlayLabels(), edit the copy and pass it
// back.
void setViewOverlayLabels(ViewOverlayLabels labels)
{
    state().overlayLabels = std::move(labels);
}

const UnitNames& distanceUnitNames()
{
    return state().distanceUnits;
}
const UnitNames& angleUnitNames()
{
    return state().angleUnits;
}
const UnitNames& timeUnitNames()
{
    return state().timeUnits;
}
// The distance, angle and time names are separate fields, so setting one leaves the other two as
// they were.
void setDistanceUnitNames(UnitNames names)
{
    state().distanceUnits = std::move(names);
}
void setAngleUnitNames(UnitNames names)
{
    state().angleUnits = std::move(names);
}
void setTimeUnitNames(UnitNames names)
{
    state().timeUnits = std::move(names);
}

// True for the first call with a name in this run, false for later ones: "import" gives true, then
// false. Names are not removed again.
bool markLogStarted(std::string_view logName)
{
    auto& logs = startedLogs();
    const std::lock_guard lock(logs.mutex);
    // Check and insert are one step under the lock, so of two threads with the same new name
    // exactly one gets true. The set stores its own string, so the viewed text need not outlive
    // the call.
    return logs.names.emplace(logName).second;
}

} // namespace kelvora
