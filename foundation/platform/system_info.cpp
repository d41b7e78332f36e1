/*
 * Takes the processor name from the text of /proc/cpuinfo, or Qt's architecture name when that
 * text gives none, and builds the system line from Qt's answers.
 */
#include "foundation/platform/system_info.h"

#include "foundation/platform/proc_text.h"

#include <QString>
#include <QSysInfo>

namespace kelvora::platform {

std::string parseCpuModelName(std::string_view cpuinfo)
{
    while (!cpuinfo.empty()) {
        const std::string_view line = takeLine(cpuinfo);
        const auto colon = line.find(':');
        // The key is trimmed because the kernel pads it with tabs before the colon.
        if (colon == std::string_view::npos || trimBlanks(line.substr(0, colon)) != "model name")
            continue;
        const std::string_view value = trimBlanks(line.substr(colon + 1));
        // An empty value does not end the search; a later entry may have one.
        if (!value.empty())
            return std::string(value);
    }
    return {};
}

std::string processorName()
{
    if (const auto cpuinfo = readProcText("/proc/cpuinfo")) {
        std::string name = parseCpuModelName(*cpuinfo);
        if (!name.empty())
            return name;
    }
    return QSysInfo::currentCpuArchitecture().toStdString();
}

std::string operatingSystemText()
{
    return (QSysInfo::prettyProductName() + QStringLiteral(", kernel ") + QSysInfo::kernelVersion()).toStdString();
}

} // namespace kelvora::platform
