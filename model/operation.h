#pragma once
// The 3D operation: machines the part's geometry on Z-grids with one of the main
// strategies. Here its type, name and the common defaults; its own parameters (strategy,
// stepsize, area, borders, skins) are added with the 3D operation's own settings.

#include "model/operation_area.h"
#include "model/operation_base.h"

namespace kelvora {

class Operation : public OperationBase {
public:
    enum MainStrategyType : int {
        Parallel = 0,
        Crosswise = 1,
        Block = 2,
        Circular = 3,
        Radial = 4,
        Offset = 5,
        Waterline = 6,
        Contour = 7,
    };

    // Roughing bits of the changed-parameter mask that the 3D setters record.
    static constexpr std::uint64_t kChangedRoughingLayerMethod = 0x20000;
    static constexpr std::uint64_t kChangedUseRoughingLayers = 0x80000;
    static constexpr std::uint64_t kChangedRoughingRamping = 0x200000;

    Operation(Part* part, Cutter* cutter);
    ~Operation() override;

    using OperationBase::copyFrom;
    virtual void copyFrom(const Operation& other);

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
    bool usesProjection() const override { return false; }
    bool needsGeometry() const override { return true; }
    double clearanceDiameter(bool alongX) const override;

    // The machining area. A new area that differs from the current one is fitted to the
    // block when custom, invalidates the grids and carries over to the operations that take
    // the first operation's area.
    const OperationArea& area() const { return m_area; }
    void setArea(const OperationArea& area);
    // The area takes the block's shape (a cylinder or a box adapts its method).
    void setAreaMaterialBlock(const MaterialBlock& block);
    void setAreaMethod(int method);
    void resetAreaToBlock() { setAreaMethod(OperationArea::Block); }
    // Recomputes the area from its source after the part or its data changed.
    virtual void updateAreaFromData();
    int borderMethod() const { return m_borderMethod; }
    void setBorderMethod(int method);

protected:
    // For the bitmap operation, which is a 3D operation of another type.
    Operation(int type, Part* part, Cutter* cutter);

private:
    void initialise();
    void areaChanged();

    OperationArea m_area;
    int m_borderMethod = 0;
};

} // namespace kelvora
