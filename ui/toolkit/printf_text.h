#pragma once
// Fills the printf markers ("%s", "%d", "%u", "%.2f") of catalogue templates. The templates
// come from translations, so they are filled with Boost.Format, which checks each marker
// against its argument instead of reading the stack, in the classic locale (a point as the
// decimal separator in every language). A template that does not parse is returned as it is.

#include <QString>

#include <boost/format.hpp>

#include <locale>
#include <string>

namespace printftext {

template <typename... Args>
std::string format(const std::string& pattern, const Args&... args)
{
    try {
        boost::format formatter(pattern, std::locale::classic());
        formatter.exceptions(boost::io::all_error_bits ^ (boost::io::too_many_args_bit | boost::io::too_few_args_bit));
        (formatter % ... % args);
        return formatter.str();
    } catch (const boost::io::format_error&) {
        return pattern;
    }
}

template <typename... Args>
QString format(const QString& pattern, const Args&... args)
{
    return QString::fromStdString(printftext::format(pattern.toStdString(), args...));
}

} // namespace printftext
