#pragma once
// The controllers of the wizard's 3D operation steps (roughing, finishing, contour): each finds
// or creates its step operation, fills its page through IOperationPage, follows cutter changes,
// stores the page into the operation and checks it.

#include "wizard/page_controller_base.h"

#include "drivers/observer_cutter.h"

#include <QString>

namespace kelvora {

class Cutter;
class IOperationPage;
class Operation;

class OperationPageControllerBase : public PageControllerBase, public Observer_Cutter {
    Q_OBJECT

public:
    OperationPageControllerBase(Wizard* wizard, KvProject* project, QWidget* page, IOperationPage* operationPage,
                                const QString& operationName);
    ~OperationPageControllerBase() override;

    void loadValues() override;
    void storeValues() override;
    double millingTime() override;

    // A cutter chosen on the page (cutterEdited false) or the operation's cutter edited in the
    // library (true); margin in mm widens the cutter for the precision defaults.
    virtual void changeCutter(Cutter* cutter, bool cutterEdited, double margin);
    virtual void applyPrecision();
    virtual void applyStrategy();
    virtual bool validate();
    // mm added on each side of the cutter for the default precision.
    virtual double pathMargin(const Cutter* cutter) const;
    virtual int pathDivisor() const = 0;
    virtual Operation* findOperation() = 0;

    Operation* operation() const { return m_operation; }
    const QString& operationName() const { return m_operationName; }

    void initOperation();
    void ensureOperation();
    void removeOperation();
    void syncWithPrevious();
    void fillPrecisionBox(const Cutter* cutter, double margin, bool keep);
    void setOperationCutter(Cutter* cutter);
    bool cutterFitsBlockHeight() const;
    bool checkCutterAgainstRoughing();
    bool calculateOperation();
    bool isFeedrateUsed() const;
    bool isSpindlespeedUsed() const;
    Cutter* defaultCutter() const;
    double defaultDistance(const Cutter* cutter, double margin) const;
    double defaultStepsize(const Cutter* cutter, double margin) const;
    void applyDefaultPrecision();

    // Observer_Cutter
    void onCutterChanged() override;

protected:
    virtual void placeOperation() = 0;
    virtual void loadPage();
    virtual void setDefaults() = 0;
    virtual void takePreviousCutter() {}
    void registerOnCutter();
    void unregisterFromCutter();

    Operation* m_operation = nullptr;
    int m_operationType;
    bool m_twoSided;
    bool m_nSided;
    bool m_rotary;
    IOperationPage* m_operationPage;
    QString m_operationName;

private:
    Cutter* m_observedCutter = nullptr;
};

class WizardRoughingPage;

class RoughingPageController : public OperationPageControllerBase {
    Q_OBJECT

public:
    RoughingPageController(Wizard* wizard, KvProject* project, WizardRoughingPage* page, const QString& name);

    void storeValues() override;
    void changeCutter(Cutter* cutter, bool cutterEdited, double margin) override;
    bool validate() override;
    double pathMargin(const Cutter* cutter) const override;
    int pathDivisor() const override { return 5; }
    Operation* findOperation() override;

    bool isUsed() const { return m_used; }
    void setUsed(bool used);
    // The smallest of the cutter's maximum layer depth, half its cutting length and its diameter.
    static double defaultLayerHeight(const Cutter* cutter);
    void applyDefaultLayerHeight();
    void syncLayerHeight();

protected:
    void placeOperation() override;
    void loadPage() override;
    void setDefaults() override;

private:
    WizardRoughingPage* m_roughingPage;
    bool m_used = false;
};

class WizardFinishingPage;

class FinishingPageController : public OperationPageControllerBase {
    Q_OBJECT

public:
    FinishingPageController(Wizard* wizard, KvProject* project, WizardFinishingPage* page, const QString& name);

    void storeValues() override;
    bool validate() override;
    int pathDivisor() const override { return 17; }
    Operation* findOperation() override;

protected:
    void placeOperation() override {}
    void loadPage() override;
    void setDefaults() override;
    void takePreviousCutter() override;

private:
    WizardFinishingPage* m_finishingPage;
};

class ContourPageController : public OperationPageControllerBase {
    Q_OBJECT

public:
    ContourPageController(Wizard* wizard, KvProject* project, QWidget* page, IOperationPage* operationPage,
                          const QString& name);

    void storeValues() override;
    bool validate() override;
    int pathDivisor() const override { return 9; }
    Operation* findOperation() override;

    bool isUsed() const { return m_used; }
    void setUsed(bool used);

protected:
    void placeOperation() override {}
    void loadPage() override;
    void setDefaults() override;
    void takePreviousCutter() override;

private:
    bool m_used = true;
};

} // namespace kelvora
