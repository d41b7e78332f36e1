#pragma once
// The controllers of the 3D material steps: they copy part 0's block, support tabs and
// workpiece zero point into the page, apply the page's choices to the part and check the step.

#include "wizard/page_controller_base.h"

#include "model/material_block.h"

namespace kelvora {

class Wizard3DSingleSidedMaterialPage;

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

} // namespace kelvora
