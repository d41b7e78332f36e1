#pragma once
// Opening a project file (.kvj): runs the reader and the toolpath data load on the task worker
// behind the progress dialog, answers the reader's questions on the GUI thread while the
// worker waits, and afterwards reports what the read found as a fixed sequence of message
// boxes. Also the file filters of project and NC program files.

#include "projectfile/project_load_control.h"
#include "app/load/graphics_upload.h"
#include "app/load/missing_tool_replacement.h"
#include "projectfile/project_load_report.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace kelvora {

class CadIOController;
class IProgress;
class KvProject;

// "Kelvora Project Files (*.kvj)" and the variant "with Toolpaths".
QString projectFileFilter();
QString projectFileWithToolpathsFilter();
// Both, the "with Toolpaths" one first.
QString projectSaveFilters();
// extension: without the dot.
QString ncProgramFileFilter(const QString& extension);

class ProjectLoadControl : public QObject, public IProjectLoadControl {
    Q_OBJECT

public:
    // The project is filled by the read; the caller owns it, installs it when loadProject
    // returns true and deletes it otherwise.
    explicit ProjectLoadControl(KvProject* project);
    ~ProjectLoadControl() override;

    // UTF-8.
    void setFilePath(const std::string& path);
    const std::string& filePath() const { return m_filePath; }
    // The open dialog; true when a file was chosen.
    bool selectProjectFile(QWidget* parent);
    // False for an empty path.
    bool projectFileExists() const;
    // Without an upload the project's data load without graphics-card objects (nothing is drawn
    // in a batch run without a window).
    void setGraphicsUpload(GraphicsUpload upload);
    // GUI thread: the load job on the worker, then the report. True when the project was read.
    bool loadProject();

    // Worker thread: reads the project and, when it keeps toolpaths, its toolpath data file.
    // Returns the load result word (ProjectLoadResult).
    int loadJob(IProgress& progress);
    // GUI thread: the messages of the result (none for a cancelled read), the replacement of
    // missing drivers and the adjustments after a read. True for a completed read.
    bool reportLoadResult(int result, const std::string& filePath);

    // What the read could not restore of vector operations; filled by loadJob.
    MissingVectorItems& missingVectorItems() { return m_missingItems; }

    // The reader's questions: each is answered on the GUI thread while the calling worker
    // waits (called on the GUI thread itself, directly).
    ChangeUnitSettingResult promptChangeUnitSetting() override;
    CadFileNotFoundResult promptCadFileNotFound(const std::string& filePath, bool hasAlternative,
                                                const std::string& alternativePath,
                                                bool* pApplyAlternativeToAll) override;
    void promptCadFilePathTooLong(const std::string& filePath) override;
    std::string browseGeometry() override;
    std::string browseBitmapData() override;
    std::string browseVectorData() override;
    void errorCadFileLoad(LoadResult loadResult, const CadType& cadType, const std::string& filePath,
                          const File_Geometry* pFile) override;
    void warningMeshTurned(const MeshOrientation& orientation, const std::string& filePath) override;
    bool promptUseZValues(const std::string& filePath) override;

    ICadIOController* cadIOController() override;
    bool templateLoadCADdataDialogsDisabled() override;

private:
    // The dialog work of the questions, on the GUI thread.
    ChangeUnitSettingResult askChangeUnitSetting();
    CadFileNotFoundResult askCadFileNotFound(const std::string& filePath, bool hasAlternative,
                                             const std::string& alternativePath, bool* pApplyAlternativeToAll);
    void tellCadFilePathTooLong(const std::string& filePath);
    void tellCadFileLoadError(LoadResult loadResult, CadType cadType, const std::string& filePath,
                              const File_Geometry* pFile);
    bool askUseZValues(const std::string& filePath);
    // Runs fn on the GUI thread and waits for it (directly when already there).
    void onGuiThread(const std::function<void()>& fn);

    std::string m_filePath;
    KvProject* m_project;
    MissingVectorItems m_missingItems;
    std::unique_ptr<CadIOController> m_cadIO;
};

} // namespace kelvora
