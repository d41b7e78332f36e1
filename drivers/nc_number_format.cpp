/*
 * Prints numbers as NC text and interprets the texts that control it: number formats, axis
 * defaults and axis orders. A format goes through three stages: a template carrying the decimal
 * character, a text filled with width and decimals, and the parsed struct the printing works from.
 * The rotary functions build on one another, from move time through the limited angular speed to
 * the effective feed. Nothing here keeps state between calls; results go only into return values
 * and output parameters.
 */
#include "drivers/nc_number_format.h"

#include "foundation/core/constants.h"
#include "foundation/text/numtext.h"
#include "foundation/text/string_utils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace kelvora {

namespace {

template <std::size_t N>
double tableValue(const std::array<double, N>& table, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        index = 0;
    return table[static_cast<std::size_t>(index)];
}

// Compares directly instead of calling std::isdigit, which depends on the locale and is undefined
// for negative char values.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text)
{
    // std::all_of is true for an empty range, so emptiness has to be ruled out separately.
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

// The caller passes one to three digits, so the value is at most 999 and cannot overflow an int.
int digitsValue(std::string_view text)
{
    int value = 0;
    numtext::parseInt(text, value);
    return value;
}

} // namespace

// With a digit as decimal character the text is ambiguous; the shortest width that leaves a
// valid split wins.
bool parseNcNumberFormat(std::string_view format, NcNumberFormat& out)
{
    // The shortest format, such as "%1.2f", has five characters. The size test comes first so that
    // front and back, here and on the body below, never see an empty text.
    if (format.size() < 5 || format.front() != '%' || format.back() != 'f')
        return false;
    std::string_view body = format.substr(1, format.size() - 2);
    bool plusSign = false;
    if (body.front() == '+') {
        plusSign = true;
        body.remove_prefix(1);
    }
    // body = W C D with W and D at least one digit each.
    for (std::size_t widthLength = 1; widthLength + 2 <= body.size(); ++widthLength) {
        // For "%10.3f" the body is "10.3": width "1" leaves ".3" as decimals and fails, then width
        // "10" leaves "." and "3" and is taken. An all-digit body such as "12345" splits at once
        // into 1, "2" and 345.
        std::string_view width = body.substr(0, widthLength);
        std::string_view decimals = body.substr(widthLength + 1);
        if (!allDigits(width) || !allDigits(decimals))
            continue;
        // Ends the search instead of trying a longer width, because the first split made of digits
        // decides.
        if (width.size() > 3 || decimals.size() > 3)
            return false;
        out.printf.conversion = 'f';
        out.printf.width = digitsValue(width);
        out.printf.precision = digitsValue(decimals);
        out.printf.plusSign = plusSign;
        out.decimalCharacter = body[widthLength];
        return true;
    }
    return false;
}

namespace {

// A text of only "-", "0" and the decimal character after its leading blanks, with the
// "-" first: a zero that printed with a sign.
bool isNegativeZero(const std::string& text, std::size_t minus, char decimalCharacter)
{
    // Requiring a "0" right after the "-" also keeps the index in range; "-0.5" passes here and is
    // rejected by its "5" below.
    if (minus + 1 >= text.size() || text[minus] != '-' || text[minus + 1] != '0')
        return false;
    for (std::size_t i = minus + 1; i < text.size(); ++i) {
        if (text[i] != '0' && text[i] != decimalCharacter)
            return false;
    }
    return true;
}

} // namespace

double millimetresPerDistanceUnit(FeedDistanceUnit distanceUnit)
{
    return tableValue(distanceUnitMillimetres, enumCode(distanceUnit));
}

double secondsPerTimeUnit(TimeUnit timeUnit)
{
    return tableValue(timeUnitSeconds, enumCode(timeUnit));
}

double degreesPerAngleUnit(AngleUnit angleUnit)
{
    return tableValue(angleUnitDegrees, enumCode(angleUnit));
}

double feedUnitFactor(FeedDistanceUnit distanceUnit, TimeUnit timeUnit)
{
    // Inches per minute give 25.4 / 60, about 0.4233 mm/s.
    return millimetresPerDistanceUnit(distanceUnit) / secondsPerTimeUnit(timeUnit);
}

std::string signedFormatTemplate(char c)
{
    std::string text = "%%%+d.%df";
    // Index 5 is the point after "%%%+d"; the template without "+" is one character shorter and
    // has it at index 4. fillFormatTemplate relies on these positions and on the length of 9, so
    // they must change together.
    text[5] = c;
    return text;
}

std::string plainFormatTemplate(char c)
{
    std::string text = "%%%d.%df";
    text[4] = c;
    return text;
}

std::string zeroTextTemplate(char c)
{
    std::string text = "0.";
    text[1] = c;
    return text;
}

std::string fillFormatTemplate(const std::string& formatTemplate, int positions, int decimals)
{
    positions = std::clamp(positions, 0, maxNcFormatDigits);
    decimals = std::clamp(decimals, 0, maxNcFormatDigits);
    // The templates are "%%%+d" C "%df" and "%%%d" C "%df"; the decimal character is taken
    // by position, so any character (even "%") can stand there.
    const bool isSigned = formatTemplate.size() == 9;
    // A template too short to hold a decimal character, such as an empty one, falls back to the
    // point. With "%%%+d,%df", 5 positions and 3 decimals the result is "%+5,3f".
    const char c = formatTemplate.size() > 5 ? formatTemplate[isSigned ? 5 : 4] : '.';
    std::string text = "%";
    if (isSigned)
        text += '+';
    text += numtext::toText(positions);
    text += c;
    text += numtext::toText(decimals);
    text += 'f';
    return text;
}

std::string printNcNumber(double value, std::string_view format)
{
    NcNumberFormat parsed;
    if (!parseNcNumberFormat(format, parsed))
        throw std::invalid_argument("invalid NC number format");
    std::string text = numtext::format(value, parsed.printf);
    if (parsed.decimalCharacter != '.')
        std::replace(text.begin(), text.end(), '.', parsed.decimalCharacter);
    return text;
}

std::string printNcAxisNumber(double value, std::string_view format, bool skipTrailingZeros)
{
    NcNumberFormat parsed;
    if (!parseNcNumberFormat(format, parsed))
        throw std::invalid_argument("invalid NC number format");
    std::string text;
    appendNcAxisNumber(text, value, parsed, skipTrailingZeros);
    return text;
}

void appendNcAxisNumber(std::string& out, double value, const NcNumberFormat& format, bool skipTrailingZeros)
{
    // out may already hold earlier NC text, so every search and deletion below is confined to what
    // follows start.
    const std::size_t start = out.size();
    numtext::appendFormat(out, value, format.printf);
    const char c = format.decimalCharacter;
    // A printed number holds one point at the most.
    const std::size_t point = out.find('.', start);
    const bool hasDecimal = point != std::string::npos;
    if (hasDecimal)
        out[point] = c;

    // Without a decimal character the zeros are significant: "100" must not become "1". Dropping
    // zeros happens after padding, so the text can end up shorter than the format's width.
    if (skipTrailingZeros && hasDecimal) {
        while (out.size() > start && out.back() == '0')
            out.pop_back();
    }

    const std::size_t minus = out.find_first_not_of(' ', start);
    if (minus != std::string::npos && isNegativeZero(out, minus, c)) {
        // With padding, "  -0.000" becomes "   0.000"; without it, "-0.000" becomes "0.000".
        if (minus > start)
            out[minus] = ' ';
        else
            out.erase(start, 1);
    }
}

double roundTo(double x, double factor, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // With x 10, factor 1 / 25.4 and 3 decimals, 393.7 + 0.5 is floored to 394, giving 0.394 *
    // 25.4 = 10.0076. The tie -2.5 with factor 1 and no decimals gives -2. The factor must not be
    // 0, as the result is divided by it.
    return std::floor(x * factor * scale + 0.5) / scale / factor;
}

double rotaryMoveTime(double feed, double distance)
{
    return distance > 0.0 ? distance / feed : 0.1;
}

double limitedAngularSpeed(double feed, double distance, double angle, double maxDegreesPerSecond)
{
    // Only the upper side is limited, so angle has to be a magnitude; a negative one would pass
    // the limit unchecked.
    return std::min(maxDegreesPerSecond, angle / rotaryMoveTime(feed, distance));
}

double effectiveRotaryFeed(double feed, double distance, double angle, double maxDegreesPerSecond)
{
    // At feed 10, 5 mm and 90 degrees take 0.5 s, or 180 degrees per second. A limit of 60
    // stretches the move to 1.5 s, so the feed becomes 5 / 1.5, about 3.33.
    const double f = distance / (angle / limitedAngularSpeed(feed, distance, angle, maxDegreesPerSecond));
    // Without the limit, f is feed recomputed through several divisions; the tolerance hands back
    // the exact input instead of a value with rounding noise.
    if (f == feed || std::fabs(f - feed) <= 1e-4)
        return feed;
    return f;
}

bool isQuotedText(std::string_view text)
{
    return !text.empty() && text.front() == '"' && text.back() == '"';
}

bool isValidAxisDefault(std::string_view text)
{
    const std::string trimmed = trimmedCopy(text);
    return trimmed.empty() || isNumericText(trimmed) || isQuotedText(trimmed);
}

void parseAxisDefault(const std::string& defaultText, bool& isText, double& value, std::string& text)
{
    // The outputs are reset first, so an empty default yields an empty text and nothing from an
    // earlier call survives.
    isText = true;
    value = 0.0;
    text.clear();
    const std::string trimmed = trimmedCopy(defaultText);
    if (trimmed.empty())
        return;
    if (isNumericText(trimmed)) {
        isText = false;
        // The number is parsed as float and then widened, so "0.1" arrives with float precision,
        // not as the nearest double.
        float number = 0.0f;
        const numtext::PrefixResult result = numtext::parseFloatPrefix(trimmed, number);
        if (result.status == numtext::ParseStatus::Invalid)
            throw std::invalid_argument("invalid stof argument");
        if (result.status == numtext::ParseStatus::OutOfRange)
            throw std::out_of_range("stof argument out of range");
        value = number;
    } else if (isQuotedText(trimmed)) {
        text = trimmed.size() >= 2 ? trimmed.substr(1, trimmed.size() - 2) : std::string();
    } else {
        text = defaultText;
    }
}

bool isValidOrder(std::string_view text)
{
    std::array<int, axisCount> seen{};
    std::size_t i = 0;
    int groups = 0;
    while (i < text.size()) {
        // At most one "+" is skipped per letter; a second one fails the letter lookup, and a
        // trailing one fails the length test.
        if (text[i] == '+')
            ++i;
        if (i >= text.size())
            return false;
        const std::size_t axis = axisLetters.find(text[i]);
        if (axis == std::string_view::npos)
            return false;
        ++seen[axis];
        ++groups;
        ++i;
    }
    // Counting each letter catches repeats: "XXYZA" has five groups, but X is seen twice and B not
    // at all.
    return groups == axisCount && std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; });
}

std::uint8_t requiredAxesOfOrder(std::string_view order)
{
    std::uint8_t bits = 0;
    // Writing the bound as i + 1 avoids the unsigned wrap of size() - 1 on an empty order and
    // keeps order[i + 1] in range. "X+YZ+AB" sets bits 1 and 3, giving 10.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        if (order[i] != '+')
            continue;
        const std::size_t axis = axisLetters.find(order[i + 1]);
        if (axis != std::string_view::npos)
            bits |= static_cast<std::uint8_t>(1u << axis);
    }
    return bits;
}

std::string convertOldOrder(int n)
{
    static constexpr std::array<std::string_view, 24> orders = {
        "XYZA", "XZYA", "YXZA", "YZXA", "ZXYA", "ZYXA", "AXYZ", "AXZY", "AYXZ", "AYZX", "AZXY", "AZYX",
        "XAYZ", "XAZY", "YAXZ", "YAZX", "ZAXY", "ZAYX", "XYAZ", "XZAY", "YXAZ", "YZAX", "ZXAY", "ZYAX",
    };
    std::string order(n >= 0 && n < static_cast<int>(orders.size()) ? orders[static_cast<std::size_t>(n)]
                                                                    : std::string_view("XYZA"));
    // The table orders only four axes, so B goes last: 6 gives "AXYZB".
    order += 'B';
    return order;
}

} // namespace kelvora
