#pragma once
// The tabbed dialog in which one vector operation is edited: eight pages that store into the
// operation on OK or Apply. Pages read each other's unsaved values through their page base.

#include "ui/toolkit/dlg_property_page.h"

#include <string>

class Dlg2DOperationAdvancedPage;
class Dlg2DOperationDrillingPage;
class Dlg2DOperationGeneralPage;
class Dlg2DOperationPocketingPage;
class Dlg2DOperationProfilingPage;
class Dlg2DOperationRoughingPage;
class Dlg2DOperationVCarvingPage;
class Dlg2DOperationZSettingsPage;

namespace kelvora {
class OperationBase;
class Part;
class VectorOperation;
} // namespace kelvora

class Dlg2DOperation : public DlgPropertyPageTabs {
    Q_OBJECT

public:
    Dlg2DOperation(kelvora::OperationBase* operation, bool defaultsMode, QWidget* parent);

    kelvora::VectorOperation* operation() const { return m_operation; }
    void setOperationTitle(const std::string& name);
    void createPages() override;
    // Every page's values into target, in tab order.
    void storePagesTo(kelvora::VectorOperation* target);
    // A store reached the operation (OK or Apply).
    bool wasStored() const { return m_stored; }

    // Null until the page's constructor has returned.
    Dlg2DOperationGeneralPage* generalPage() const { return m_generalPage; }
    Dlg2DOperationZSettingsPage* zSettingsPage() const { return m_zSettingsPage; }
    Dlg2DOperationProfilingPage* profilingPage() const { return m_profilingPage; }
    Dlg2DOperationPocketingPage* pocketingPage() const { return m_pocketingPage; }
    Dlg2DOperationVCarvingPage* vCarvingPage() const { return m_vCarvingPage; }
    Dlg2DOperationDrillingPage* drillingPage() const { return m_drillingPage; }
    Dlg2DOperationRoughingPage* roughingPage() const { return m_roughingPage; }
    Dlg2DOperationAdvancedPage* advancedPage() const { return m_advancedPage; }

signals:
    void committed(kelvora::OperationBase* operation);
    void partEdited(kelvora::Part* part);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool confirmApply() override;
    void apply(bool closing) override;
    void applied() override;

private:
    kelvora::VectorOperation* m_operation;
    Dlg2DOperationGeneralPage* m_generalPage = nullptr;
    Dlg2DOperationZSettingsPage* m_zSettingsPage = nullptr;
    Dlg2DOperationProfilingPage* m_profilingPage = nullptr;
    Dlg2DOperationPocketingPage* m_pocketingPage = nullptr;
    Dlg2DOperationVCarvingPage* m_vCarvingPage = nullptr;
    Dlg2DOperationDrillingPage* m_drillingPage = nullptr;
    Dlg2DOperationRoughingPage* m_roughingPage = nullptr;
    Dlg2DOperationAdvancedPage* m_advancedPage = nullptr;
    bool m_stored = false;
};
