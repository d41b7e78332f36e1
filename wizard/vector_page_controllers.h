#pragma once
// The controllers of the vector and inlay wizards' steps: the data step (vector file, placement,
// machining depth and, in the inlay wizard, the curves to inlay), the material step (block and
// workpiece zero point) and the operation step (cutter, speeds, strategy, layers and tabs) of
// one vector operation. The pages hold the widgets; these write the project.

#include "wizard/page_controller_base.h"

#include "drivers/observer_cutter.h"
#include "model/part/material_block.h"
#include "model/vector/profiling_tabs.h"

#include <QString>

#include <vector>

namespace kelvora {

class Cutter;
class DlgWizardBase;
class Polyline;
class VectorOperation;
class WizardVectorMachiningPage;
class WizardVectorMaterialPage;
class WizardVectorOperationPage;

class VectorOperationPageControllerBase : public PageControllerBase {
    Q_OBJECT

public:
    // partIndex: the part whose first vector operation the step works on (the inlay's plug: 1).
    VectorOperationPageControllerBase(Wizard* wizard, KvProject* project, QWidget* page, const QString& operationName,
                                      int partIndex = 0);

    void findOperation();
    // Without an operation the wizard dialog creates one under the operation name.
    void ensureOperation();
    void initOperation();
    VectorOperation* operation() const { return m_operation; }
    Part* stepPart() const;

protected:
    // The page's wizard dialog.
    DlgWizardBase* dialog() const;

    VectorOperation* m_operation = nullptr;
    QString m_operationName;
    int m_partIndex;
};

class VectorMachiningPageController : public VectorOperationPageControllerBase {
    Q_OBJECT

public:
    VectorMachiningPageController(Wizard* wizard, KvProject* project, WizardVectorMachiningPage* page,
                                  const QString& operationName);

    void loadValues() override;
    void storeValues() override;
    // Loads a vector file in place of the project's vector data (the shell asks for it) and
    // chooses what the operation does with its curves; false when nothing was loaded.
    bool browseVector();
    void applyPlacement();
    void applyInlaySelection();
    bool validate();
    bool hasSelectedCurves() const;
    int usableCurveCount() const { return m_usableCurveCount; }
    // Inlay wizard: the curves to inlay.
    const std::vector<Polyline*>& curves() const { return m_curves; }

public slots:
    void onChangeCurveSelection();
    void onButtonSelectCurves();

private:
    void chooseStrategyForCurves();
    void countUsableCurves();

    WizardVectorMachiningPage* m_machiningPage;
    Part* m_part;
    Part* m_plugPart = nullptr;
    std::vector<Polyline*> m_curves;
    int m_usableCurveCount = 0;
    bool m_inlay;
};

class VectorMaterialPageController : public PageControllerBase {
    Q_OBJECT

public:
    // Block code of a custom block the inlay wizard fitted to the design (it follows the data).
    static constexpr int kWizardGeneratedBlock = 1001;

    VectorMaterialPageController(Wizard* wizard, KvProject* project, WizardVectorMaterialPage* page);

    void loadValues() override;
    void storeValues() override;
    // Sets a block method (or kWizardGeneratedBlock) on a part; a custom method takes custom
    // when given, else keeps the present box. Returns the part's block.
    virtual const MaterialBlock& applyBlockMethod(Part* part, int method, const MaterialBlock* custom);
    // Zero-point code 0..8 (X by Y) and Z method on part 0 and, in the inlay wizard, part 1.
    virtual void applyZeroPoint(int code, int zMethod);
    virtual bool validate();
    int blockMethodCode(int partIndex) const;

private:
    void startBlocks();
    static void makeWizardGeneratedBlock(Part* part);

    WizardVectorMaterialPage* m_materialPage;
    Part* m_part;
    Part* m_plugPart = nullptr;
    bool m_inlay;
};

class VectorOperationPageController : public VectorOperationPageControllerBase, public Observer_Cutter {
    Q_OBJECT

public:
    VectorOperationPageController(Wizard* wizard, KvProject* project, WizardVectorOperationPage* page,
                                  const QString& operationName, int partIndex = 0);
    ~VectorOperationPageController() override;

    void loadValues() override;
    void storeValues() override;
    bool validate();
    using PageControllerBase::calculate;
    // Calculates the step's operation (and the second one with both) and shows its toolpath.
    bool calculate(bool both, OperationBase* second);
    void applyCutter(Cutter* cutter);
    void syncLayerHeight();
    void resetLayerHeight();
    void showCutterLibrary();
    // 0 no tabs, 1 automatic tabs, 2 custom tabs.
    void applyTabsMethod(int method);
    void editCustomTabs();
    bool isFeedrateUsed() const;
    bool isSpindlespeedUsed() const;
    Part* part() const;
    const std::vector<TabRecord>& customTabs() const { return m_customTabs; }

    // Observer_Cutter
    void onCutterChanged() override;

private:
    void applyDefaultLayerHeight();
    void showLayer();

    WizardVectorOperationPage* m_operationPage;
    std::vector<TabRecord> m_customTabs;
    Cutter* m_observedCutter = nullptr;
};

} // namespace kelvora
