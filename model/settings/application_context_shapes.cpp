// The application context's catalogue of support-tab shapes: the STL files of the supports
// folder, each read once at start-up into the unit cube, from which every tab copies its solid.

#include "model/settings/application_context.h"

#include "geometry/geometry_builder.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/tab_shape.h"

#include <QString>

#include <system_error>

namespace kelvora {

namespace {

bool hasStlExtension(const std::filesystem::path& path)
{
    return QString::fromStdString(path.extension().string()).compare(".stl", Qt::CaseInsensitive) == 0;
}

} // namespace

int ApplicationContext::scanSupportTabShapeFiles()
{
    m_shapeFiles.clear();
    std::error_code error;
    std::filesystem::directory_iterator it(m_preferences.supportsLocation(), error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (it->is_regular_file(error) && hasStlExtension(path))
            m_shapeFiles.emplace(path.stem().string(), path);
    }
    return static_cast<int>(m_shapeFiles.size());
}

bool ApplicationContext::loadSupportTabShapes()
{
    if (scanSupportTabShapeFiles() == 0)
        return false;
    for (const auto& [name, path] : m_shapeFiles) {
        if (m_shapes.contains(name))
            continue;
        auto shape = std::make_unique<GeometryBuilder>();
        if (loadTabShapeFile(path.string(), *shape) == LoadResult::Loaded)
            m_shapes.emplace(name, std::move(shape));
    }
    return true;
}

const GeometryBuilder* ApplicationContext::cachedGeometry(const std::string& name) const
{
    const auto it = m_shapes.find(name);
    return it == m_shapes.end() ? nullptr : it->second.get();
}

} // namespace kelvora
