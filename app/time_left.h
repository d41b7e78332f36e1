#pragma once
// How long a running calculation still needs, from the time it took so far and its overall
// percentage: known once the calculation has run a few seconds and shown some progress, since
// the first percent (the grids' set-up) says little about the rest.

#include <QString>

#include <optional>

namespace kelvora {

// Seconds left after elapsedMs at percentage (0..100); none while too early to tell or once
// done.
std::optional<long long> secondsLeft(long long elapsedMs, int percentage);
// "m:ss", or "h:mm:ss" from an hour on.
QString clockText(long long seconds);

} // namespace kelvora
