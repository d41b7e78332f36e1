#pragma once
// Whether the desktop's "open" would run a file instead of showing it: programs, scripts and
// launcher files. Names in a project may come from someone else.

#include <QString>

namespace kelvora::platform {

bool isProgramOrLauncher(const QString& path);

} // namespace kelvora::platform
