#pragma once
// Qt streaming of Point3D: binary QDataStream (x, y, z as three doubles in the stream's own
// double format), QDebug text "x / y / z", and the meta-type declaration for signals.

#include "foundation/math/point3d.h"

#include <QMetaType>

class QDataStream;
class QDebug;

namespace kelvora {

QDataStream& operator<<(QDataStream& out, const Point3D& p);
QDataStream& operator>>(QDataStream& in, Point3D& p);
QDebug operator<<(QDebug dbg, const Point3D& p);

} // namespace kelvora

Q_DECLARE_METATYPE(kelvora::Point3D)
