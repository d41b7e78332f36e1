/*
 * Checks durations against exact strings, and the current date and time against digit patterns,
 * because their values change from run to run.
 */
#include "foundation/core/date_time_text.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace kelvora {
namespace {

TEST(FormatDuration, HoursUnpaddedMinutesAndSecondsTwoDigits)
{
    struct Case {
        std::int64_t seconds;
        const char* expected;
    };
    // Hours are not carried into days: 360000 / 3600 gives 100h. 3725 splits into 3600 + 2 * 60 +
    // 5.
    const Case cases[] = {
        {0, "0h:00m:00s"},    {59, "0h:00m:59s"},     {60, "0h:01m:00s"},       {3599, "0h:59m:59s"},
        {3725, "1h:02m:05s"}, {36000, "10h:00m:00s"}, {360000, "100h:00m:00s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(formatDuration(c.seconds), c.expected);
    }
}

// NC headers must read the same on every machine: a locale with its own digits must not
// leak into them.
TEST(DateTimeTexts, AsciiDigitsWhateverTheLocale)
{
    // A default-constructed QLocale copies the current default, so it has to be taken before
    // setDefault. Putting it back keeps later tests in the process off the Arabic locale.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const std::string dateTime = currentDateTimeText();
    const std::string date = currentDateText();
    const std::string time = currentTimeText();
    const std::string duration = formatDuration(3725);
    QLocale::setDefault(previous);

    EXPECT_TRUE(std::regex_match(dateTime, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d)"))) << dateTime;
    EXPECT_TRUE(std::regex_match(date, std::regex(R"(\d{4}-\d\d-\d\d)"))) << date;
    EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d\d:\d\d)"))) << time;
    EXPECT_EQ(duration, "1h:02m:05s");
}

} // namespace
} // namespace kelvora
