#pragma once
// Where the roughing layers calculated so far cut, as the lowest height a cut reached in each
// cell of the plane: a later layer's entry feeds down onto its top at the full feed only where
// the layers above cut down to that top under the cutter's whole end; elsewhere the stock still
// stands over part of it.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvora::toolpath {

class TCLayer;

class LayerCutRecord {
public:
    // reachMm: how far from a cut's centre line the tool cleared (the cutter's radius)
    explicit LayerCutRecord(double reachMm);

    // Every feed movement of the layer's chains, sampled along its way.
    void addLayer(TCLayer& layer);
    // Every point within the reach of (x, y) lay within the reach of some cut recorded so far
    // that ran at z or below: the cutter's whole end there comes down through cleared stock.
    bool cutDownTo(double x, double y, double z) const;

private:
    void add(double x, double y, double z);
    // A cut ran at z or below within the reach of the whole cell (i, j)'s centre.
    bool reachedDownTo(std::int64_t i, std::int64_t j, double z) const;
    std::int64_t key(std::int64_t i, std::int64_t j) const { return (i << 32) ^ (j & 0xffffffff); }

    double m_reach;
    double m_cell;
    std::unordered_map<std::int64_t, double> m_lowest;
    // Cell offsets whose cells lie wholly within the reach of a cell's centre, nearest first.
    std::vector<std::pair<int, int>> m_within;
};

} // namespace kelvora::toolpath
