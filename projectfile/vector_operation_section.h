#pragma once
// The keys of a vector operation in its operation section: depths, the four curve
// selections with their extra curves, profiling tabs and dog-bones (with their own settings
// sections), pocketing, V-carving and drilling; and the older layout that kept the vector
// placement per operation.

#include <string>

namespace kelvora {

class ISettings;
class VectorOperation;
struct SectionReadState;

// What a read could not restore, for the load report.
struct VectorReadCounts {
    int curvesNotFound[4] = {0, 0, 0, 0}; // by selection kind
    int tabsNotAdded = 0;
    int dogbonesNotAdded = 0;
    int drillholesRemoved = 0;
};

// section is the operation's section name (the tab and dog-bone sections follow it).
void writeVectorOperation(ISettings& settings, const VectorOperation& operation, const std::string& section,
                          bool defaultProject);
// Returns the report bits; counts receives the numbers behind them.
int readVectorOperation(ISettings& settings, SectionReadState& state, VectorOperation& operation,
                        const std::string& section, bool defaultProject, VectorReadCounts& counts);

// The custom tab and dog-bone settings sections of an operation section.
std::string tabSettingsSectionName(const std::string& operationSection);
std::string dogboneSettingsSectionName(const std::string& operationSection);

} // namespace kelvora
