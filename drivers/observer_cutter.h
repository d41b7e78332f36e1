#pragma once
// What a cutter tells the objects that follow it (operations, dialog pages, wizard pages).
// Every change notification is followed by onCutterChanged; all bodies are empty so an
// observer overrides only what it needs.

namespace kelvora {

class Observer_Cutter {
public:
    virtual ~Observer_Cutter() = default;
    virtual void onCutterDiameterChanged() {}
    virtual void onCutterShapeChanged() {}
    virtual void onCutterFreeLengthChanged() {}
    virtual void onCutterCuttingLengthChanged() {}
    virtual void onCutterChanged() {}
};

} // namespace kelvora
