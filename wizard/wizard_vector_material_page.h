#pragma once
// The material step of the vector and inlay wizards: the block of part 0 (and of the inlay's
// plug, part 1) and the workpiece zero point in X and Y and in Z. Choices apply at once, so the
// views follow them; it owns its controller.

#include "wizard/wizard_page_base.h"

#include <array>
#include <memory>

class ComboBoxWithIDs;
class QButtonGroup;
class QLabel;

namespace kelvora {

class VectorMaterialPageController;

class WizardVectorMaterialPage : public WizardPageBase {
    Q_OBJECT

public:
    explicit WizardVectorMaterialPage(DlgWizardBase* dialog);
    ~WizardVectorMaterialPage() override;

    VectorMaterialPageController* controller() const { return m_controller.get(); }

    // Codes 0..8: X minimum, centre, maximum + 3 × (Y minimum, centre, maximum).
    void setZeroPointXYTranslationMethod(int code);
    int zeroPointXYCode() const;
    // 1 block top, 2 block bottom.
    void setZeroPointZTranslationMethod(int method);
    int zeroPointZMethod() const;
    // Part index 0 or 1 (the inlay's plug).
    void showBlockMethod(int partIndex, int code);
    int blockMethodCode(int partIndex) const;

    void initializePage() override;
    bool validatePage() override;
    void applyValues() override;

protected:
    void buildUi() override;
    void connectControls() override;
    void updateFromControls() override;

private slots:
    void onBlockMethod(int partIndex);
    void onZeroPoint();

private:
    std::unique_ptr<VectorMaterialPageController> m_controller;
    std::array<ComboBoxWithIDs*, 2> m_comboBlock{};
    QLabel* m_labelPlugBlock = nullptr;
    QButtonGroup* m_zeroXYGroup = nullptr;
    QButtonGroup* m_zeroZGroup = nullptr;
};

} // namespace kelvora
