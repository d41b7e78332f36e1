#pragma once
// The controllers of the 3D material steps: they copy part 0's block, support tabs and
// workpiece zero point into the page, apply the page's choices to the part and check the step.

#include "wizard/page_controller_base.h"

#include "model/part/material_block.h"

namespace kelvora {

class Wizard3DSingleSidedMaterialPage;
class Wizard3DTwoSidedMaterialPage;
class Wizard3DMultiSidedMaterialPage;

class GeoSingleSidedMaterialPageController : public PageControllerBase {
    Q_OBJECT

public:
    GeoSingleSidedMaterialPageController(Wizard* wizard, KvProject* project, Wizard3DSingleSidedMaterialPage* page);

    void loadValues() override;
    void storeValues() override;

    // Method 1 with a block sets that block; other methods make the part refit its block.
    // Returns part 0's resulting block.
    virtual MaterialBlock applyBlockMethod(int method, const MaterialBlock* block);
    // 0 none, 1 regular (rebuilt when already regular), 2 special.
    virtual void applySupports(int method);
    virtual void applyZeroPoint(int code, int zMethod);
    virtual bool validate();
    int blockMethod() const;

private:
    Part* part() const;
    Wizard3DSingleSidedMaterialPage* m_materialPage;
};

class GeoTwoSidedMaterialPageController : public PageControllerBase {
    Q_OBJECT

public:
    GeoTwoSidedMaterialPageController(Wizard* wizard, KvProject* project, Wizard3DTwoSidedMaterialPage* page);

    void loadValues() override;
    void storeValues() override;
    virtual bool validate();
    void applySupports(int method);
    // Half the Z size of part 0's block.
    double defaultMillingDepth() const;
    // Recomputes part 0's block and areas from its height and the stored depth, and shows them.
    void updateBlockPreview();

private:
    double storedOrDefaultDepth() const;
    Wizard3DTwoSidedMaterialPage* m_materialPage;
};

// The material step of the multi-sided and rotary wizards: a box or a cylinder about X, the
// XZ zero point, the milling depths and the supports of part 0, with the areas of every side.
class GeoMultiSidedMaterialPageController : public PageControllerBase {
    Q_OBJECT

public:
    GeoMultiSidedMaterialPageController(Wizard* wizard, KvProject* project, Wizard3DMultiSidedMaterialPage* page);

    void loadValues() override;
    void storeValues() override;

    void setNumSides(int n);
    int numSides() const { return m_numSides; }
    // Sides other than 2 and 4 in the multi-sided wizard need a cylinder block.
    bool needsCylinder() const;
    bool isFourSided() const;
    bool isCylinderBlock() const;
    bool isBoxCylinder() const;
    // Rotary wizard: a cylinder by radius (true) or a box rotating about X.
    void setCylindrical(bool byRadius);
    double defaultMillingDepth() const;
    double defaultMillingDepthSide() const;
    void applyZeroPoint(int code);
    int blockMethodCode() const;
    int supportsCode() const;
    void applySupports(int mode);
    // Method 1 sets block; other methods refit the part's block. Clamps the page's depth to the
    // block height and moves every side's areas. Returns part 0's block.
    MaterialBlock applyBlock(const MaterialBlock& block, int mode);
    // The geometry box with Y and Z at plus and minus the geometry's radius about X.
    Box3D cylinderBoxOfGeometry() const;
    void applyDepths();
    bool validate();

private:
    void applyDepthToPart(Part* part);
    Part* part() const;

    Wizard3DMultiSidedMaterialPage* m_materialPage;
    bool m_nSided;
    bool m_rotary;
    int m_numSides = 0;
};

} // namespace kelvora
