/*
 * Takes the user's place while a project loads, so that a test can steer the questions and check
 * them afterwards. Prompts, browse dialogs and notices append a line to one shared log, which
 * therefore shows their order across all kinds. Answers come from plain values, which hold for
 * every call, or from queues consumed from the front. A test must fill the queues before loading,
 * in the order the questions will come. An exhausted queue does not fail: it yields a cancel, an
 * empty path or the box as offered.
 */
#pragma once
// A load control that answers from a script and records what it was asked.

#include "geometry/io/cad_load_result.h"
#include "geometry/mesh_orientation.h"
#include "projectfile/project_load_control.h"

#include <deque>
#include <string>
#include <vector>

namespace kelvora::test {

class ScriptedLoadControl : public IProjectLoadControl {
public:
    ChangeUnitSettingResult unitAnswer = ChangeUnitSettingResult::DontChange;
    // Answers to promptCadFileNotFound in turn; Cancel once they run out.
    std::deque<CadFileNotFoundResult> notFoundAnswers;
    // What the user leaves in the apply-to-all box; unset leaves the box as offered.
    std::deque<bool> applyToAllAnswers;
    // Paths the browse dialogs return in turn; empty once they run out.
    std::deque<std::string> browseAnswers;
    bool useZValues = true;
    bool dialogsDisabled = false;

    std::vector<std::string> asked;

    ChangeUnitSettingResult promptChangeUnitSetting() override
    {
        asked.push_back("unit");
        return unitAnswer;
    }
    CadFileNotFoundResult promptCadFileNotFound(const std::string& filePath, bool hasAlternative,
                                                const std::string& alternativePath,
                                                bool* applyAlternativeToAll) override
    {
        std::string line = "not found " + filePath;
        // The box is read only when there is an alternative, and before the script changes it, so
        // "[all]" or "[one]" records the state the caller offered. Example: "not found a.stl
        // alternative b.stl [one]".
        if (hasAlternative)
            line += " alternative " + alternativePath + (*applyAlternativeToAll ? " [all]" : " [one]");
        asked.push_back(line);
        // A question without an alternative uses up no box answer; it stays queued for the next
        // question that has one.
        if (hasAlternative && !applyToAllAnswers.empty()) {
            *applyAlternativeToAll = applyToAllAnswers.front();
            applyToAllAnswers.pop_front();
        }
        return take(notFoundAnswers, CadFileNotFoundResult::Cancel);
    }
    void promptCadFilePathTooLong(const std::string& filePath) override
    {
        // Logs the length of the path in bytes, not the path itself.
        asked.push_back("too long " + std::to_string(filePath.size()));
    }
    std::string browseGeometry() override { return browse("geometry"); }
    std::string browseBitmapData() override { return browse("bitmap"); }
    std::string browseVectorData() override { return browse("vector"); }
    void errorCadFileLoad(LoadResult loadResult, const CadType& cadType, const std::string&,
                          const File_Geometry*) override
    {
        asked.push_back("error " + std::to_string(loadResultCode(loadResult)) + " kind "
                        + std::to_string(static_cast<int>(cadType)));
    }
    void warningMeshTurned(const MeshOrientation& orientation, const std::string& filePath) override
    {
        asked.push_back("turned " + std::to_string(orientation.turned) + " " + filePath);
    }
    bool promptUseZValues(const std::string& filePath) override
    {
        asked.push_back("z values " + filePath);
        return useZValues;
    }
    ICadIOController* cadIOController() override { return nullptr; }
    bool templateLoadCADdataDialogsDisabled() override { return dialogsDisabled; }

private:
    // Copies the front answer before removing it, since pop_front destroys the element and returns
    // nothing.
    template <typename T>
    static T take(std::deque<T>& answers, T otherwise)
    {
        if (answers.empty())
            return otherwise;
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::string browse(const char* kind)
    {
        asked.push_back(std::string("browse ") + kind);
        // The three browse dialogs share one queue, so paths must be queued in the order the
        // dialogs open, whatever their kind.
        return take(browseAnswers, std::string());
    }
};

} // namespace kelvora::test
