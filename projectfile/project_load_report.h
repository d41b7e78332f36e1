#pragma once
// What a project read could not restore or had to convert, turned into the texts the opening
// side shows after the read (one warning per report bit, in a fixed order), and the
// adjustments every read is followed by: feedrates of older files and V-carving selections
// of cutters that cannot V-carve.

#include <string>
#include <vector>

namespace kelvora {

class KvProject;
class OperationBase;
class Part;

// One vector operation's items that could not be restored, by the names shown.
struct MissingCountEntry {
    std::string operationName;
    std::string partName;
    int count = 0;
};
struct MissingCurvesEntry {
    std::string operationName;
    std::string partName;
    int profiling = 0;
    int pocketing = 0;
    int vCarving = 0;
    int drillHoles = 0;
};
// Filled while the vector operation sections are read.
struct MissingVectorItems {
    std::vector<MissingCurvesEntry> curves;
    std::vector<MissingCountEntry> drillHoles; // removed: the cutter does not fit them
    std::vector<MissingCountEntry> tabs;
    std::vector<MissingCountEntry> dogbones;
};

// The operations whose cutter was not found, one per distinct missing name, first occurrence
// first (the default project's default operations before the parts' operations).
std::vector<OperationBase*> operationsWithMissingCutters(KvProject& project);
// "(part -> operation)".
std::string partOperationText(const OperationBase& operation);
// "\n- cutter (part -> operation)"; "\n..." from line 3 on; empty without a missing cutter.
std::string missingCutterLine(const OperationBase& operation, int line);
// At most three lines, then "\n..." when more cutters are missing.
std::string missingCuttersText(KvProject& project);

// One warning box of the report: the report bit and its text.
struct LoadReportMessage {
    int flag = 0;
    std::string text;
};
// The warnings of a load result in the order they are shown: the newer-version note first,
// then one per report bit. Nothing for a cancelled read (6).
std::vector<LoadReportMessage> loadReportMessages(int result, KvProject& project, const MissingVectorItems& items);
// The error text of the result's error code; empty for codes that show nothing.
std::string loadErrorText(int result);

// Feedrates the file did not give come from the default part's default operations; files
// before 7.2 stored them in the postprocessor's unit.
void adjustFeedratesAfterLoad(KvProject& project, Part* defaultPart);
void adjustOperationFeedrate(KvProject& project, OperationBase& operation, Part* defaultPart);
// Only conical cutters V-carve: other vector operations lose their V-carving selection.
void clearVCarveSelectionsOfNonConicalCutters(KvProject& project);

} // namespace kelvora
