#pragma once
// The preferences the drawings read their colours and line settings from: the active ones of
// the application, or the built-in defaults where none are active (tests, batch use).

#include "foundation/core/rgba.h"

#include <QColor>

namespace kelvora {

class Preferences;

const Preferences& drawingPreferences();
inline QColor toQColor(const Rgba& c)
{
    return QColor(c.r, c.g, c.b, c.a);
}

} // namespace kelvora
