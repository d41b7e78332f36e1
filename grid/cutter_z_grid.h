#pragma once
// The cutter sampled as a height grid, as far as the project model drives it: whether it
// must be rebuilt before the next calculation.

namespace kelvora {

class CutterZGrid {
public:
    bool needsUpdate() const { return m_needsUpdate; }
    void setNeedsUpdate() { m_needsUpdate = true; }
    void clearNeedsUpdate() { m_needsUpdate = false; }

private:
    bool m_needsUpdate = true;
};

} // namespace kelvora
