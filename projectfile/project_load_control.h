#pragma once
// What reading a project asks of the user: the opening job implements it and carries each
// question out on the user-interface thread while the reader waits. Tests script it.

#include <string>

namespace kelvora {

class File_Geometry;
class ICadIOController;
struct MeshOrientation;
enum class LoadResult : int;

enum class ChangeUnitSettingResult : int { Change = 0, DontChange = 1, Cancel = 2 };
enum class CadFileNotFoundResult : int { UseAlternative = 0, Browse = 1, Cancel = 2 };
enum class CadType : int { Geometry = 0, Bitmap = 1, Vector = 2 };

class IProjectLoadControl {
public:
    virtual ~IProjectLoadControl() = default;

    // The file was written with the other distance unit.
    virtual ChangeUnitSettingResult promptChangeUnitSetting() = 0;
    // A data file is missing. With hasAlternative, a file of the same name was found at
    // alternativePath; *applyAlternativeToAll (which the user may change) then says whether
    // further alternatives of this project are taken without asking.
    virtual CadFileNotFoundResult promptCadFileNotFound(const std::string& filePath, bool hasAlternative,
                                                        const std::string& alternativePath,
                                                        bool* applyAlternativeToAll) = 0;
    // A missing data file's path is 256 UTF-8 bytes or longer: it is not searched for.
    virtual void promptCadFilePathTooLong(const std::string& filePath) = 0;
    // Open-file dialogs of the data kinds; empty when cancelled.
    virtual std::string browseGeometry() = 0;
    virtual std::string browseBitmapData() = 0;
    virtual std::string browseVectorData() = 0;
    // The data file at filePath could not be loaded; file is the geometry reader, which knows
    // where reading stopped, or null.
    virtual void errorCadFileLoad(LoadResult loadResult, const CadType& cadType, const std::string& filePath,
                                  const File_Geometry* file) = 0;
    // The mesh of the geometry file at filePath faced inward and was turned outward as it was
    // loaded (orientation.changed()).
    virtual void warningMeshTurned(const MeshOrientation& orientation, const std::string& filePath) = 0;
    // Vector data of an older file hold Z values: whether the project uses them.
    virtual bool promptUseZValues(const std::string& filePath) = 0;

    // The upload interface the project uses for its data while it is read; may be null.
    virtual ICadIOController* cadIOController() = 0;
    // Scripts and the command line switch the data file questions off.
    virtual bool templateLoadCADdataDialogsDisabled() = 0;
};

} // namespace kelvora
