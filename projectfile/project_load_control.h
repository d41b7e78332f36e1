#pragma once
// What reading a project asks of the user: the opening job implements it and carries each
// question out on the user-interface thread while the reader waits. Tests script it.

#include <string>
#include <vector>

namespace kelvora {

class ICadIOController;

class IProjectLoadControl {
public:
    // Answers of promptChangeUnitSetting.
    static constexpr int kSwitchUnit = 0;
    static constexpr int kKeepUnit = 1;
    static constexpr int kCancel = 2;

    virtual ~IProjectLoadControl() = default;

    // The upload interface the project uses for its data while it is read; may be null.
    virtual ICadIOController* cadIOController() = 0;
    // The file was written with the other distance unit (fileUnit 0 mm, 1 inch).
    virtual int promptChangeUnitSetting(int fileUnit) = 0;
    // A missing data file was found under foundPath (another folder of the data-folder
    // history). Returns whether to use it; applyToAll is set when the answer holds for
    // every further file of this project.
    virtual bool confirmMovedDataFile(const std::string& storedPath, const std::string& foundPath,
                                      bool& applyToAll) = 0;
    // A data file could not be found; an empty answer leaves it out.
    virtual std::string locateMissingDataFile(const std::string& storedPath) = 0;
    virtual void showLoadError(const std::string& message) = 0;
};

} // namespace kelvora
