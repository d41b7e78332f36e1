/*
 * Writes and reads the coordinates in the same x, y, z order, which both stream operators must
 * share.
 */
#include "foundation/math/point3d_stream.h"

#include <QDataStream>
#include <QDebug>

namespace kelvora {

QDataStream& operator<<(QDataStream& out, const Point3D& p)
{
    return out << p.x << p.y << p.z;
}

QDataStream& operator>>(QDataStream& in, Point3D& p)
{
    return in >> p.x >> p.y >> p.z;
}

QDebug operator<<(QDebug dbg, const Point3D& p)
{
    // Restores the caller's spacing after nospace().
    const QDebugStateSaver saver(dbg);
    dbg.nospace() << p.x << " / " << p.y << " / " << p.z;
    return dbg;
}

} // namespace kelvora
