#pragma once
// Date, time and duration texts for NC program headers, driver file comments and the
// postprocessor's NC example. Digits are always ASCII, whatever the user's locale.

#include <cstdint>
#include <string>

namespace kelvora {

// Local time now as "yyyy-MM-dd hh:mm", e.g. "2026-10-18 14:05".
std::string currentDateTimeText();
// Local date now as "yyyy-MM-dd".
std::string currentDateText();
// Local time now as "hh:mm" (24-hour clock).
std::string currentTimeText();

// A number of seconds (not negative) as "%1h:%2m:%3s": whole hours without padding,
// minutes and seconds with two digits, e.g. 3725 gives "1h:02m:05s".
std::string formatDuration(std::int64_t seconds);

} // namespace kelvora
