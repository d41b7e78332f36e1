#pragma once
// The data file commands of the command controller: geometry, vector data and bitmaps loaded
// into the current project (a further file placed beside the others) or saved in other
// formats, with the question that protects a calculated simulation.

#include "geometry/io/cad_load_result.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace kelvora {

class ICommandHost;
class KvProject;
class VectorData;
class VectorDataLoadControl;

class DataFileCommands : public QObject {
    Q_OBJECT

public:
    explicit DataFileCommands(ICommandHost& host);
    DataFileCommands(const DataFileCommands&) = delete;
    DataFileCommands& operator=(const DataFileCommands&) = delete;

    // Data files (empty path: asks for one). True when data were added.
    bool loadGeometryFile(const std::string& path, bool replace);
    bool loadVectorFile(const std::string& path, bool replace, bool ignoreZValues);
    bool loadBitmapFile(const std::string& path);
    // A file of data type 0 vector, 1 geometry, 2 bitmap.
    bool loadData(int dataType);

public slots:
    // The Project menu's load commands: each asks for its file, adding to the project's data.
    void chooseGeometryFile();
    void chooseVectorFile();
    void chooseBitmapFile();
    // The project's data in another format; nothing without such data. The Project menu's
    // save-data actions connect to them by name.
    void saveGeometryData();
    void saveVectorData();
    void saveBitmapData();

public:
    // Settles the project's use of vector Z values on the first data that hold them, then adds.
    static void addVectorData(KvProject& project, std::unique_ptr<VectorData> data, VectorDataLoadControl& control,
                              bool ignoreZValues);
    // kind: 'G', 'V' or 'B'; code: a load exception's number (above 1000).
    static QString loadErrorMessage(char kind, int code, const std::string& path);

private:
    KvProject* project() const;
    // True to go on with a change of project data (a calculated simulation is reset).
    bool confirmResetSimulation(QWidget* parent, KvProject* project);
    void reportLoadError(char kind, int code, const std::string& path);
    template <typename Control, typename Load>
    std::optional<LoadResult> runDataLoad(Control& control, const std::string& path, Load load);

    ICommandHost& m_host;
};

} // namespace kelvora
