#pragma once
// The vector operation: machines the project's 2D curves (profiling, pocketing, V-carving,
// drilling). Here its type, name, the projection flag the part's first-operation rules use
// and the block border method; its curve selections and strategy parameters come with the
// vector operation's own settings. Its setters record no changed-parameter bits.

#include "model/operation_base.h"

namespace kelvora {

class VectorOperation : public OperationBase {
public:
    VectorOperation(Part* part, Cutter* cutter);
    ~VectorOperation() override;

    using OperationBase::copyFrom;
    virtual void copyFrom(const VectorOperation& other);

    // The stored flag; whether the operation really projects is the part's test.
    bool projectOnGeometry() const { return m_projectOnGeometry; }
    void setProjectOnGeometry(bool on);
    // 0 "No extra", 1 "Extra for cutter".
    int blockBorderMethod() const { return m_blockBorderMethod; }
    void setBlockBorderMethod(int method);

    double wrapAngle(const toolpath::TCMovementBaseData& move, const toolpath::TCMovementBaseData& previous,
                     double fullTurn) const override;
    void getOperationGridSize(int& nx, int& ny) const override;
    double angleStep() const override;
    void getAreaAngleRange(double& minA, double& maxA) const override;
    Box3D& getAreaBox(Box3D& box) const override;
    double machiningDepth() const override;
    bool isDataPresent() const override;
    int calculate(IProgress* progress, bool zGridOnly) override;
    void onPartChanged(int changeKind, bool quiet) override;
    bool isInverseMilling() const override { return false; }
    void setUseRoughingLayers(bool on) override;
    void setRoughingLayerMethod(int method, double height) override;
    void setRoughingRamping(bool on, double angle, bool force) override;
    bool usesProjection() const override { return m_projectOnGeometry; }
    bool needsGeometry() const override { return m_projectOnGeometry; }

private:
    bool m_projectOnGeometry = false;
    int m_blockBorderMethod = 1;
};

} // namespace kelvora
