#include "app/time_left.h"

namespace kelvora {

namespace {

constexpr long long kFirstEstimateMs = 3000;
constexpr int kFirstEstimatePercent = 2;

} // namespace

std::optional<long long> secondsLeft(long long elapsedMs, int percentage)
{
    if (elapsedMs < kFirstEstimateMs || percentage < kFirstEstimatePercent || percentage >= 100)
        return std::nullopt;
    // the rate so far, rounded up to whole seconds so that the last seconds still show
    const long long ms = elapsedMs * (100 - percentage) / percentage;
    return (ms + 999) / 1000;
}

QString clockText(long long seconds)
{
    const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0)
        return QString("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QString("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

} // namespace kelvora
