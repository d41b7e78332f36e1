#pragma once
// The part's side of the vector placement: what its VectorSettings read of the part and its
// project, and where they report a change.

#include "vector/vector_data.h"
#include "vector/vector_settings.h"

namespace kelvora {

class Part;

class PartVectorHost final : public IVectorPlacementHost {
public:
    explicit PartVectorHost(Part& part) : m_part(part) {}

    VectorDataCollection& vectorDataCollection() override;
    bool useVectorDataZValues() const override;
    bool usesRotationAxis() const override;
    bool usesPrewrappedVectorData() const override;
    double materialTop() const override;
    void vectorPlacementChanged() override;
    void refreshVectorOperations() override {}
    std::vector<double> vectorOperationRadialExtents() const override { return {}; }

private:
    Part& m_part;
    VectorDataCollection m_none{false}; // for a part outside a project
};

} // namespace kelvora
