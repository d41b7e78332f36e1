#pragma once
// SEAM: plain stand-ins for the load, save and NC output controllers of the commands, with the
// calls the commands make of them. They read and write synchronously on the GUI thread, ask
// nothing beyond the file and report errors in one box. The real controllers (app/load/,
// app/ncoutput/) replace this file; the commands keep their calls.

#include <QString>

#include <memory>
#include <string>

class QWidget;

namespace kelvora {

class BitmapData;
class CalcControl;
class Geometry;
class KvProject;
class VectorData;
class VectorDataCollection;

namespace seam {

// Reads a project file into the project it was made on.
class ProjectLoadControl {
public:
    explicit ProjectLoadControl(KvProject* project) : m_project(project) {}
    void setFilePath(const std::string& path) { m_path = path; }
    const std::string& filePath() const { return m_path; }
    // False when the user cancelled the open dialog.
    bool askFilePath(QWidget* parent);
    bool fileExists() const;
    // Reads the project file and its toolpath file; false after the error box.
    bool load(QWidget* parent);
    static QString projectFileFilter(bool withToolpaths);

private:
    KvProject* m_project;
    std::string m_path;
};

// One data file of one kind: the path, the load (result codes of the load jobs) and its box.
class DataLoadControl {
public:
    explicit DataLoadControl(QWidget* parent) : m_parent(parent) {}
    void setFilePath(const std::string& path) { m_path = path; }
    const std::string& filePath() const { return m_path; }

protected:
    bool askFilePath(const QString& caption, const QString& filter);
    void showResult(const QString& kind, int result) const;

    QWidget* m_parent;
    std::string m_path;
};

class GeometryLoadControl : public DataLoadControl {
public:
    using DataLoadControl::DataLoadControl;
    bool askFilePath();
    int loadGeometry(std::unique_ptr<Geometry>* out);
    void showLoadResult() const { showResult(QStringLiteral("Geometry"), m_result); }

private:
    int m_result = 0;
};

class VectorDataLoadControl : public DataLoadControl {
public:
    using DataLoadControl::DataLoadControl;
    bool askFilePath();
    int loadVectorData(std::unique_ptr<VectorData>* out, bool preserveCurveDirection,
                       const VectorDataCollection* collection);
    void showLoadResult() const { showResult(QStringLiteral("Vector"), m_result); }
    // Whether Z values are used; noWrap receives the extra check box (not offered here).
    bool askUseZValues(bool* noWrap);
    void warnZValuesIgnored();

private:
    int m_result = 0;
};

class BitmapDataLoadControl : public DataLoadControl {
public:
    using DataLoadControl::DataLoadControl;
    bool askFilePath();
    int loadBitmapData(std::unique_ptr<BitmapData>* out);
    void showLoadError() const { showResult(QStringLiteral("Bitmap"), m_result); }

private:
    int m_result = 0;
};

// Writes the NC program of the active part; missing toolpaths are calculated first.
class WriteNcControl {
public:
    WriteNcControl(KvProject* project, CalcControl* calcControl) : m_project(project), m_calc(calcControl) {}
    void setBatchOutput(const std::string& path);
    void clearBatchOutput() { m_batch = false; }
    bool writeNcFile(int view, const std::string& path, int flags);
    void sendNcProgram() {}
    void sendToolpaths(int, bool) {}

private:
    KvProject* m_project;
    CalcControl* m_calc;
    std::string m_batchPath;
    bool m_batch = false;
};

} // namespace seam

using seam::BitmapDataLoadControl;
using seam::GeometryLoadControl;
using seam::ProjectLoadControl;
using seam::VectorDataLoadControl;
using seam::WriteNcControl;

} // namespace kelvora
