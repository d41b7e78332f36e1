#include "geometry/tab_shape.h"

#include "foundation/core/observer_no_progress.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "geometry/geometry_builder.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/geometry_load.h"

namespace kelvora {

namespace {

// Shape files are millimetres: the user's unit is switched off for the read and restored.
class MillimetreReadGuard {
public:
    MillimetreReadGuard() : m_preferences(activePreferences())
    {
        if (m_preferences) {
            m_wasInch = m_preferences->isInch();
            m_preferences->setDistanceUnitQuietly(false);
        }
    }
    ~MillimetreReadGuard()
    {
        if (m_preferences)
            m_preferences->setDistanceUnitQuietly(m_wasInch);
    }
    MillimetreReadGuard(const MillimetreReadGuard&) = delete;
    MillimetreReadGuard& operator=(const MillimetreReadGuard&) = delete;

private:
    Preferences* m_preferences;
    bool m_wasInch = false;
};

double unitScale(double size)
{
    return size > 0.0 ? 1.0 / size : 1.0;
}

} // namespace

int loadTabShapeFile(const std::string& fileName, GeometryBuilder& target)
{
    int result = cadload::Unreadable;
    {
        MillimetreReadGuard millimetres;
        Observer_NoProgress silent;
        GeometryLoad load(fileName);
        result = load.loadFile(silent, &target);
    }
    if (target.getFacetCount() == 0)
        return result;
    const Box3D box = target.getBounds();
    Matrix4x4 m;
    m.translate(-(box.minX + box.maxX) / 2.0, -(box.minY + box.maxY) / 2.0, -(box.minZ + box.maxZ) / 2.0);
    m.scale(unitScale(box.sizeX()), unitScale(box.sizeY()), unitScale(box.sizeZ()));
    target.transform(m);
    return result;
}

} // namespace kelvora
