#pragma once
// The toolpath animation window: a modeless tool window that plays the active part's toolpaths
// in the active view with the animator it owns, steps movement by movement or operation by
// operation, jumps with a slider and reads out the tool position in program or NC-program
// units. The main controller switches the scene's animation mode around showing and hiding.

#include "dialogs/view/animation_readout.h"
#include "ui/toolkit/dlg_base.h"

#include <QIcon>
#include <QTimer>

#include <array>
#include <cstddef>
#include <memory>

class CheckBox;
class QButtonGroup;
class QLabel;
class QRadioButton;
class QToolButton;
class RadioGroup;
class ToolpathAnimationSlider;

namespace kelvora {

class Cutter;
class Drawing_ViewScene;
class KvDrawView;
class KvProject;
class MillingMachine;
class OperationBase;
class Part;
class PostProcessor;
class ToolpathAnimator;

class DlgAnimation : public DlgBase {
    Q_OBJECT

public:
    explicit DlgAnimation(QWidget* parent = nullptr);
    ~DlgAnimation() override;

    // Binds the window to the scene (in animation mode) and shows it. view is the window the
    // scene is drawn in: its drawn signal drives the read-out. Without a view (a headless
    // caller) every change repaints nothing and the read-out follows at once.
    void showForScene(Drawing_ViewScene* scene, KvDrawView* view);

    // For the caller and its tests.
    ToolpathAnimator& animator() const { return *m_animator; }
    ToolpathAnimationSlider* slider() const { return m_slider; }
    QToolButton* button(const char* objectName) const;
    std::array<QString, 3> captions() const;
    std::array<QString, 3> values() const;
    QString operationName() const;
    QString unitRadioText(int id) const;
    // The key handling of the window (also what a key press event does).
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);

signals:
    void hidden();
    // The playing state changed: the main window keeps its animation mode in step.
    void playingChanged(bool playing);

public slots:
    void onViewDrawn();
    void onAutoRepeatDelayFinished();
    void onButtonClose();
    void onButtonPlayPause();
    void onButtonStop();
    void onButtonPrevMove();
    void onButtonNextMove();
    void onButtonPrevOper();
    void onButtonNextOper();
    void onSliderValueChanged(std::size_t operNr, std::size_t movNr);
    void onAnimationMoved();
    void onAnimationFinished();
    void onButtonSpeed();
    void onButtonSpeedDec();
    void onButtonSpeedInc();
    void onRadioChangeUnit(int id);
    void onCheckTrueCutter(bool checked);
    void onCheckTrueOrientation(bool checked);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class SliderView;

    QToolButton* addToolButton(const char* name, const char* icon, const QString& toolTip);
    void retranslate();
    void updateRadioTexts();
    void updateButtons();
    void updateSpeedButtons();
    void updateCaptions();
    void updateCurrentOperation();
    void updatePosition();
    void toEnd();
    void stopAnimation();
    void repaintView();
    void setPlaying(bool playing);

    Drawing_ViewScene* m_scene = nullptr;
    KvDrawView* m_view = nullptr;
    QMetaObject::Connection m_drawnConnection;
    Part* m_part = nullptr;
    KvProject* m_project = nullptr;
    MillingMachine* m_machine = nullptr;
    PostProcessor* m_postProcessor = nullptr;
    AnimationAxes m_axes;
    int m_ncDistanceUnit = 0;
    int m_ncAngleUnit = 0;
    bool m_newProgramPerTool = false;
    double m_unitFactor = 1.0;
    int m_decimals = 2;
    OperationBase* m_currentOperation = nullptr;
    Cutter* m_currentCutter = nullptr;
    Cutter* m_previousCutter = nullptr;
    double m_aCorrection = 0.0;
    std::unique_ptr<ToolpathAnimator> m_animator;
    std::unique_ptr<SliderView> m_sliderView;
    bool m_autoRepeat = false;
    int m_autoRepeatDelay = 0;
    QTimer m_autoRepeatTimer;
    QString m_guiUnitsText;
    QString m_ncUnitsText;
    QIcon m_playIcon;
    QIcon m_pauseIcon;
    QIcon m_speedIcon;

    ToolpathAnimationSlider* m_slider = nullptr;
    QToolButton* m_play = nullptr;
    QToolButton* m_prevMove = nullptr;
    QToolButton* m_nextMove = nullptr;
    QToolButton* m_prevOper = nullptr;
    QToolButton* m_nextOper = nullptr;
    QToolButton* m_stop = nullptr;
    QToolButton* m_speedDec = nullptr;
    QToolButton* m_speed = nullptr;
    QToolButton* m_speedInc = nullptr;
    QLabel* m_operationName = nullptr;
    std::array<QLabel*, 3> m_captions{};
    std::array<QLabel*, 3> m_values{};
    QRadioButton* m_guiUnits = nullptr;
    QRadioButton* m_ncUnits = nullptr;
    RadioGroup* m_units = nullptr;
    QButtonGroup* m_unitButtons = nullptr;
    CheckBox* m_trueCutter = nullptr;
    CheckBox* m_trueOrientation = nullptr;
};

} // namespace kelvora
