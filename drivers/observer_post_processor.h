#pragma once
// What a postprocessor tells the objects that follow it (the project): a change of the
// output resolution of an axis or of the feed rate, after which toolpaths computed for the
// old resolution are out of date.

namespace kelvora {

class Observer_PostProcessor {
public:
    virtual ~Observer_PostProcessor() = default;
    // axis: 0 X, 1 Y, 2 Z, 3 A.
    virtual void onPostProcessorAxisFormatChanged(int axis) = 0;
    virtual void onPostProcessorFeedrateFormatChanged() = 0;
};

} // namespace kelvora
