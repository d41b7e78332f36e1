#pragma once
// A load control that answers from a script and records what it was asked.

#include "projectfile/project_load_control.h"

#include <string>
#include <vector>

namespace kelvora::test {

class ScriptedLoadControl : public IProjectLoadControl {
public:
    int unitAnswer = kKeepUnit;
    bool moveAnswer = true;
    bool moveApplyToAll = true;
    std::string locateAnswer;

    std::vector<std::string> asked;

    ICadIOController* cadIOController() override { return nullptr; }
    int promptChangeUnitSetting(int fileUnit) override
    {
        asked.push_back("unit " + std::to_string(fileUnit));
        return unitAnswer;
    }
    bool confirmMovedDataFile(const std::string& storedPath, const std::string& foundPath, bool& applyToAll) override
    {
        asked.push_back("moved " + storedPath + " -> " + foundPath);
        applyToAll = moveApplyToAll;
        return moveAnswer;
    }
    std::string locateMissingDataFile(const std::string& storedPath) override
    {
        asked.push_back("locate " + storedPath);
        return locateAnswer;
    }
    void showLoadError(const std::string& message) override { asked.push_back("error " + message); }
};

} // namespace kelvora::test
