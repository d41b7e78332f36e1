#pragma once
// The tabbed dialog in which one geometry or bitmap operation is edited: its pages store into
// the operation on OK, Apply or "Apply to chain"; the last copies the parameters changed since
// the dialog opened (or since the last Apply) to the other geometry operations of the chain.

#include "ui/toolkit/dlg_property_page.h"

#include <string>

class DlgOperationAdvancedPage;
class DlgOperationBordersPage;
class DlgOperationGeneralPage;
class DlgOperationMovementPage;
class DlgOperationRoughingPage;
class DlgOperationSegmentPage;
class DlgOperationStrategyPage;
class DlgOperationTiltOptionPage;
class QPushButton;

namespace kelvora {
class OperationBase;
} // namespace kelvora

class DlgOperation : public DlgPropertyPageTabs {
    Q_OBJECT

public:
    DlgOperation(kelvora::OperationBase* operation, bool defaultsMode, QWidget* parent);

    kelvora::OperationBase* operation() const { return m_operation; }
    bool isBitmapOperation() const;
    void setTitle(const std::string& name);

    // Null until the page's constructor has returned.
    DlgOperationGeneralPage* generalPage() const { return m_generalPage; }
    DlgOperationStrategyPage* strategyPage() const { return m_strategyPage; }
    DlgOperationRoughingPage* roughingPage() const { return m_roughingPage; }
    DlgOperationSegmentPage* segmentPage() const { return m_segmentPage; }
    DlgOperationBordersPage* bordersPage() const { return m_bordersPage; }
    DlgOperationMovementPage* movementPage() const { return m_movementPage; }
    DlgOperationAdvancedPage* advancedPage() const { return m_advancedPage; }
    // Null on a part without the tilt option.
    DlgOperationTiltOptionPage* tiltOptionPage() const { return m_tiltOptionPage; }
    QPushButton* applyToChainButton() const { return m_applyToChainButton; }
    // A store reached the operation (OK, Apply or "Apply to chain"); edits that were cancelled
    // leave it false.
    bool wasStored() const { return m_stored; }

    void createPages() override;

signals:
    void committed(kelvora::OperationBase* operation);

public slots:
    void onApplyToChain();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void markModified() override;
    void modifiedCleared() override;
    bool confirmApply() override;
    void apply(bool closing) override;
    void applied() override;

private:
    void addApplyToChainButton();
    QString geometryKey() const;

    DlgOperationGeneralPage* m_generalPage = nullptr;
    DlgOperationStrategyPage* m_strategyPage = nullptr;
    DlgOperationRoughingPage* m_roughingPage = nullptr;
    DlgOperationSegmentPage* m_segmentPage = nullptr;
    DlgOperationBordersPage* m_bordersPage = nullptr;
    DlgOperationMovementPage* m_movementPage = nullptr;
    DlgOperationAdvancedPage* m_advancedPage = nullptr;
    DlgOperationTiltOptionPage* m_tiltOptionPage = nullptr;
    kelvora::OperationBase* m_operation;
    QPushButton* m_applyToChainButton = nullptr;
    bool m_applyingToChain = false;
    bool m_stored = false;
};
