#include "toolpath/core/engine_custom_settings.h"

#include "foundation/settings/user_settings.h"

namespace kelvora::toolpath {

EngineCustomSettings readEngineCustomSettings()
{
    EngineCustomSettings s;
    UserCustomSettings custom;
    s.neverStayLow = custom.value(QStringLiteral("NeverStayLow"), false).toBool();
    // a value that is not a number reads as 0; the square-grid strategies clamp it
    s.numReducedInitialPaths = custom.value(QStringLiteral("NumReducedInitialPaths"), 1).toInt();
    return s;
}

} // namespace kelvora::toolpath
