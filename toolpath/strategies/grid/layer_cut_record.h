#pragma once
// Where the roughing layers calculated so far cut, as the lowest height a cut reached in each
// cell of the plane: a later layer's entry feeds down onto its top at the full feed only where a
// layer above cut down to that top; elsewhere the stock still stands over it.

#include <cstdint>
#include <unordered_map>

namespace kelvora::toolpath {

class TCLayer;

class LayerCutRecord {
public:
    // reachMm: how far from a cut's centre line the tool cleared (the cutter's radius)
    explicit LayerCutRecord(double reachMm);

    // Every feed movement of the layer's chains, sampled along its way.
    void addLayer(TCLayer& layer);
    // Some cut recorded so far ran at z or below within the reach of (x, y).
    bool cutDownTo(double x, double y, double z) const;

private:
    void add(double x, double y, double z);
    std::int64_t key(std::int64_t i, std::int64_t j) const { return (i << 32) ^ (j & 0xffffffff); }

    double m_reach;
    double m_cell;
    std::unordered_map<std::int64_t, double> m_lowest;
};

} // namespace kelvora::toolpath
