#pragma once
// The bitmap step of the bitmap wizard ("What to machine?"): the bitmap file, the relief's size
// in X and Y, and the Z of pure white and pure black below the block's top. The page holds the
// widgets; BitmapMachiningPageController moves the values between them and the project.

#include "wizard/wizard_page_base.h"

#include "ui/toolkit/edit_scale_gui.h"

#include <memory>

class LineEditCompactPath;
class LineEditDoubleDistance;
class QLabel;
class QPushButton;

namespace kelvora {

class BitmapMachiningPageController;

class WizardBitmapMachiningPage : public WizardPageBase {
    Q_OBJECT

public:
    explicit WizardBitmapMachiningPage(DlgWizardBase* dialog);
    ~WizardBitmapMachiningPage() override;

    void initializePage() override;
    bool validatePage() override;
    void applyValues() override;
    void afterBack() override;

    EditScaleGui& scaleGui() { return m_scaleGui; }
    BitmapMachiningPageController* controller() const { return m_controller.get(); }
    QPushButton* browseButton() const { return m_buttonBrowse; }

public slots:
    // Millimetres.
    void setZLevels(double white, double black);
    void getZLevels(double& white, double& black) const;
    void setBitmapFile(const QString& path);
    void enableControls(bool enable);

protected:
    void buildUi() override;
    void connectControls() override;
    void updateFromControls() override;

private slots:
    void onButtonBrowse();

private:
    // Says how deep the cuts round the picture go: there the operations machine the block
    // down to its bottom, below the Z of white and black.
    void showDepthAroundPicture();

private:
    std::unique_ptr<BitmapMachiningPageController> m_controller;
    EditScaleGui m_scaleGui;
    LineEditCompactPath* m_editPath = nullptr;
    QPushButton* m_buttonBrowse = nullptr;
    LineEditDoubleDistance* m_editZWhite = nullptr;
    LineEditDoubleDistance* m_editZBlack = nullptr;
    QLabel* m_labelAround = nullptr;
};

} // namespace kelvora
