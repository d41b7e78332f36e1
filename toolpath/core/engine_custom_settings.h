#pragma once
// The toolpath engine's own values in the user's "Custom" settings group, read at the start of
// every calculation so that a change applies to the next one.

namespace kelvora::toolpath {

struct EngineCustomSettings {
    bool neverStayLow = false;      // "NeverStayLow": every link between chains lifts
    int numReducedInitialPaths = 1; // "NumReducedInitialPaths": paths beside stock at reduced feed
};

EngineCustomSettings readEngineCustomSettings();

} // namespace kelvora::toolpath
