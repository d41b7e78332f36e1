#pragma once
// Loading one 2D vector file for a command: the open dialog, the load job on the task worker
// (no graphics context: vector data are not uploaded while loading), the warning or error box,
// and the optional questions about the Z values a file may hold.

#include "geometry/io/cad_load_result.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class QWidget;

namespace kelvora {

class VectorData;
class VectorDataCollection;
class VectorDataLoad;

class VectorDataLoadControl : public QObject {
    Q_OBJECT

public:
    explicit VectorDataLoadControl(QWidget* parent);
    ~VectorDataLoadControl() override;

    void setFilePath(const std::string& path);
    std::string filePath() const;
    bool selectFile();

    // Arguments as VectorDataLoad::load takes them (the load-data command passes the project's
    // preserveCurveDirection, its vector data collection and an empty id text).
    LoadResult loadVectorData(std::unique_ptr<VectorData>* result, bool preserveCurveDirection,
                              const VectorDataCollection* loaded, const std::string& idText);
    LoadResult result() const;
    void showLoadResult();

    // Optional question ("PromptUseZValues"): true to use the Z values. *doNotWrap receives the
    // "do not wrap" check box; unchanged when the message is switched off.
    bool promptUseZValues(bool* doNotWrap);
    // Optional warning ("WarnNotUseZValues") that the Basic Vector wizard ignores them.
    void warnNotUseZValues();

private:
    QString fileName() const;

    std::unique_ptr<VectorDataLoad> m_load;
    QWidget* m_parent;
};

} // namespace kelvora
