/*
 * Stands in for the application when a wizard step asks for a geometry or bitmap file. Both
 * loaders take their path from choose, return null when it is empty, and otherwise read the file
 * with a silent observer. Constructing the shell installs it and destroying it puts the earlier
 * one back, so nested shells must go in reverse order of creation.
 */
#include "data_step_shell.h"

#include "foundation/core/observer_no_progress.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "geometry/io/geometry_load.h"
#include "model/project/kv_project.h"

#include <QAbstractButton>
#include <QCoreApplication>

namespace kelvora::test {

DataStepShell::DataStepShell() : m_previous(setAppShell(this)) {}

DataStepShell::~DataStepShell()
{
    setAppShell(m_previous);
}

std::string DataStepShell::choose(const std::string& path, std::string* chosenPath)
{
    std::string file = path;
    // A path given by the caller skips the queue and is not counted as a dialog. With no path and
    // nothing queued the name stays empty, which both loaders take as a cancel.
    if (file.empty()) {
        ++dialogs;
        if (!browsed.empty()) {
            file = browsed.front();
            browsed.pop_front();
        }
    }
    if (chosenPath)
        *chosenPath = file;
    return file;
}

std::unique_ptr<Geometry> DataStepShell::loadGeometryFile(const std::string& path, const KvProject& project,
                                                          const TransformSet* transform, QWidget*,
                                                          std::string* chosenPath)
{
    const std::string file = choose(path, chosenPath);
    if (file.empty())
        return nullptr;
    Observer_NoProgress silent;
    GeometryLoad load(file);
    load.setOrientOutward(!project.flipNormals());
    std::unique_ptr<Geometry> geometry;
    const LoadResult result = load.load(silent, &geometry, transform);
    return keepsLoadedData(result) ? std::move(geometry) : nullptr;
}

std::unique_ptr<BitmapData> DataStepShell::loadBitmapFile(const std::string& path, QWidget*, std::string* chosenPath)
{
    const std::string file = choose(path, chosenPath);
    if (file.empty())
        return nullptr;
    Observer_NoProgress silent;
    BitmapDataLoad load(file);
    std::unique_ptr<BitmapData> bitmap;
    // Only Loaded hands the bitmap over; after any other result, whatever the reader stored is
    // destroyed on return.
    return load.load(silent, &bitmap) == LoadResult::Loaded ? std::move(bitmap) : nullptr;
}

void DataStepWizard::next()
{
    button(QWizard::NextButton)->click();
    QCoreApplication::processEvents();
}

} // namespace kelvora::test
