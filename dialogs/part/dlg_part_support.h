#pragma once
// The "Support" tab: how the part gets its geometry support tabs (none, default, custom, a copy
// of the first part's). The page never edits the part's tabs directly: it keeps a working copy
// of the part, lets the tab editor work on it and copies the tabs over only on apply.

#include "dialogs/part/dlg_part_property_page.h"

#include "ui/toolkit/radio_group.h"

#include <memory>

class LineEditInt;
class QPushButton;
class QRadioButton;

namespace kelvora {
class Matrix4x4;
} // namespace kelvora

class DlgPartSupport : public DlgPartPropertyPage {
    Q_OBJECT

public:
    explicit DlgPartSupport(DlgPart* dialog);
    ~DlgPartSupport() override;

    int checkedMethod() const { return m_group.checkedId(); }
    kelvora::Part& workingPart() { return *m_working; }
    RadioGroup& methodGroup() { return m_group; }
    QRadioButton* defaultTabsButton() const { return m_radioDefault; }

    void onRotationAxisChanged();
    int onTransformChanged(const kelvora::Matrix4x4& oldInverse, const kelvora::Matrix4x4& newForward,
                           const kelvora::Matrix4x4& newInverse);
    double tabsRadius(const kelvora::Matrix4x4* matrix) const;

    void preStore(bool closing) override;
    void store(bool closing) override;
    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void updateControls() override;

public slots:
    void onRadioSupport();
    void onButtonCustom();

private:
    void bindFields() override;
    void buildForm();
    void showNumberOfTabs();
    void resetWorkingPart();
    void createDefaultTabs();

    RadioGroup m_group;
    std::unique_ptr<kelvora::Part> m_working;
    QRadioButton* m_radioNone = nullptr;
    QRadioButton* m_radioDefault = nullptr;
    QRadioButton* m_radioCustom = nullptr;
    QRadioButton* m_radioFirstPart = nullptr;
    QPushButton* m_btnCustom = nullptr;
    LineEditInt* m_textNumTabs = nullptr;
    bool m_tabsChanged = false;
};
