/*
 * Runs the toolpath animation window: it builds the controls, binds them to one scene at a time
 * and turns buttons, slider and keys into calls on the scene's animation and on the animator. The
 * scene's animation holds the position, so handlers change it there and then ask for a repaint.
 * Once the view has drawn, onViewDrawn reads the state back into buttons, slider, operation name
 * and position values; without a view it is called directly. showForScene must bind a scene before
 * the controls have any effect, and hideEvent drops all those pointers again.
 */
#include "dialogs/view/dlg_animation.h"

#include "dialogs/view/view_dialog_resources.h"
#include "drawing/scene/drawing_operation_state.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drawing/scene/toolpath_animator.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/user_settings.h"
#include "model/operation/operation_base.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "toolpath/core/type_root.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/sliders.h"
#include "ui/toolkit/txt.h"
#include "views/kv_draw_view.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {

namespace {

// Gives the texts the plain translation context "DlgAnimation". The tr() that Q_OBJECT adds to the
// class would look them up under the name with its namespace, so texts in this file go through
// this struct.
struct AnimationText {
    Q_DECLARE_TR_FUNCTIONS(DlgAnimation)
};

const QString animationGeometryKey = QStringLiteral("DlgAnimation");
// Stores the button id of m_units: 0 for the program units, 1 for the NC-program units.
const QString unitKey = QStringLiteral("AnimationUnit");
const QString trueCutterKey = QStringLiteral("AnimationTrueCutter");
const QString trueOrientationKey = QStringLiteral("AnimationTrueOrientation");
const QString chainWarningKey = QStringLiteral("AnimationAndChainingRotExceed360");

constexpr int kNewProgramPerTool = 2; // the postprocessor's tool change method

// The drawing the animation currently stands on, as an operation state. Null when there is no
// current drawing and also when it is of another type, so callers have to check.
const Drawing_OperationState* currentState(Drawing_ViewScene& scene)
{
    return dynamic_cast<const Drawing_OperationState*>(scene.animation().currentDrawing());
}

// The movement the tool stands on: the position counts the movements done, so the last one of
// them; null before the first or without a calculated toolpath.
const toolpath::TCMovementBaseData* currentMovement(Drawing_ViewScene& scene)
{
    const Drawing_OperationState* state = currentState(scene);
    const OperationBase* operation = state ? state->operation() : nullptr;
    const toolpath::TypeRoot* root = operation ? operation->toolpathRoot() : nullptr;
    if (!root)
        return nullptr;
    // The position is a count and the container is indexed from 0. With 10 movements, position 3
    // gives index 2 and position 10 gives index 9, while 0 and 11 give null.
    const auto& movements = root->movements().movements();
    const std::uint64_t position = state->animationPosition();
    if (position == 0 || position > movements.size())
        return nullptr;
    return &movements[std::size_t(position - 1)];
}

// The offsets the NC output adds to the movements, so that the read-out shows what the
// program says.
std::array<double, 4> partOffsetsOf(const OperationBase& operation)
{
    // Starts from zeros, so a component the operation does not set adds nothing to the position.
    // The angle offset goes in by pointer, unlike the three distances.
    std::array<double, 4> offsets{0.0, 0.0, 0.0, 0.0};
    operation.getPartOffsets(offsets[0], offsets[1], offsets[2], &offsets[3]);
    return offsets;
}

} // namespace

// What the slider reads of the scene's animation.
class DlgAnimation::SliderView final : public ToolpathAnimationView {
public:
    // Keeps a reference, not a copy, so the slider sees the live animation. The object must not
    // outlive the scene it was made for; hideEvent takes it away from the slider and deletes it.
    explicit SliderView(SceneAnimation& animation) : m_animation(animation) {}
    std::vector<std::uint64_t> animationMovementCounts() const override { return m_animation.movementCounts(); }
    bool isAnimatingOperation() const override { return !m_animation.animated().empty(); }
    std::size_t currentAnimationIndex() const override { return m_animation.currentIndex(); }
    std::uint64_t animationPositionOf(std::size_t index) const override { return m_animation.positionOf(index); }

private:
    SceneAnimation& m_animation;
};

// Builds the window in an order that matters: widgets first, then their texts, then the stored
// settings and the connections last. No scene is bound yet, so the closing update calls show the
// idle state.
DlgAnimation::DlgAnimation(QWidget* parent) : DlgBase(parent), m_animator(std::make_unique<ToolpathAnimator>())
{
    ensureViewDialogResources();
    setHelpTopic(QStringLiteral("hidd_animation.htm"));
    setObjectName(QStringLiteral("DlgAnimation"));
    setWindowFlag(Qt::Tool);
    // The keys of the window must reach it: no child takes the focus.
    setFocusPolicy(Qt::StrongFocus);
    m_playIcon = QIcon(QStringLiteral(":/icons/animation/play.svg"));
    m_pauseIcon = QIcon(QStringLiteral(":/icons/animation/pause.svg"));
    m_speedIcon = QIcon(QStringLiteral(":/icons/animation/speed.svg"));

    auto* layout = new QVBoxLayout(this);
    m_slider = new ToolpathAnimationSlider(this);
    m_slider->setObjectName(QStringLiteral("sliderAnimation"));
    m_slider->setTracking(false);
    m_slider->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_slider);

    auto* buttonRow = new QHBoxLayout;
    layout->addLayout(buttonRow);
    // Tool tips stay empty here because retranslate sets them, both at construction and after a
    // language change.
    const auto add = [&](const char* name, const char* icon) {
        QToolButton* b = addToolButton(name, icon, QString());
        buttonRow->addWidget(b);
        return b;
    };
    m_play = add("buttonPlayPause", ":/icons/animation/play.svg");
    m_play->setCheckable(true);
    m_prevMove = add("buttonPrevMove", ":/icons/animation/step_left.svg");
    m_nextMove = add("buttonNextMove", ":/icons/animation/step_right.svg");
    m_prevOper = add("buttonPrevOper", ":/icons/animation/skip_left.svg");
    m_nextOper = add("buttonNextOper", ":/icons/animation/skip_right.svg");
    m_stop = add("buttonStop", ":/icons/animation/stop.svg");
    buttonRow->addStretch(1);
    m_speedDec = add("buttonSpeedDec", ":/icons/animation/shift_down.svg");
    m_speed = add("buttonSpeed", ":/icons/animation/speed.svg");
    m_speedInc = add("buttonSpeedInc", ":/icons/animation/shift_up.svg");
    QFont bold = m_speed->font();
    bold.setBold(true);
    bold.setPointSize(12);
    for (QToolButton* b : {m_speedDec, m_speed, m_speedInc})
        b->setFont(bold);
    m_speed->setMinimumWidth(48);

    auto* operationRow = new QHBoxLayout;
    auto* operationLabel = new QLabel(AnimationText::tr("Operation:"), this);
    operationLabel->setObjectName(QStringLiteral("labelOperation"));
    m_operationName = new QLabel(this);
    m_operationName->setObjectName(QStringLiteral("labelOperationName"));
    // A name from a project file is shown as it stands, never as markup.
    m_operationName->setTextFormat(Qt::PlainText);
    operationRow->addWidget(operationLabel);
    operationRow->addWidget(m_operationName, 1);
    layout->addLayout(operationRow);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("framePosition"));
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    auto* readout = new QGridLayout(panel);
    QFont big = font();
    big.setPointSize(16);
    for (int i = 0; i < 3; ++i) {
        m_captions[i] = new QLabel(panel);
        m_captions[i]->setObjectName(QStringLiteral("labelCaption%1").arg(i + 1));
        m_captions[i]->setAlignment(Qt::AlignCenter);
        m_captions[i]->setFont(big);
        m_values[i] = new QLabel(QStringLiteral("0.0"), panel);
        m_values[i]->setObjectName(QStringLiteral("labelValue%1").arg(i + 1));
        m_values[i]->setAlignment(Qt::AlignCenter);
        m_values[i]->setFont(big);
        m_values[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        readout->addWidget(m_captions[i], 0, i);
        readout->addWidget(m_values[i], 1, i);
    }
    // Placeholders until showForScene calls updateCaptions, which picks the captions by the axis
    // settings of the part and machine.
    m_captions[0]->setText(QStringLiteral("X"));
    m_captions[1]->setText(QStringLiteral("Y"));
    m_captions[2]->setText(QStringLiteral("Z"));
    layout->addWidget(panel);

    m_guiUnits = new QRadioButton(this);
    m_guiUnits->setObjectName(QStringLiteral("radioGuiUnits"));
    m_ncUnits = new QRadioButton(this);
    m_ncUnits->setObjectName(QStringLiteral("radioNcUnits"));
    m_unitButtons = new QButtonGroup(this);
    m_unitButtons->addButton(m_guiUnits, 0);
    m_unitButtons->addButton(m_ncUnits, 1);
    m_units = new RadioGroup(this);
    m_units->setButtonGroup(m_unitButtons);
    m_units->setOptional();
    layout->addWidget(m_guiUnits);
    layout->addWidget(m_ncUnits);
    m_trueCutter = new CheckBox(this);
    m_trueCutter->setObjectName(QStringLiteral("checkTrueCutter"));
    m_trueOrientation = new CheckBox(this);
    m_trueOrientation->setObjectName(QStringLiteral("checkTrueOrientation"));
    // Hidden until showForScene finds a part that uses the rotation axis.
    m_trueOrientation->setVisible(false);
    layout->addWidget(m_trueCutter);
    layout->addWidget(m_trueOrientation);
    for (QWidget* w : std::initializer_list<QWidget*>{m_guiUnits, m_ncUnits, m_trueCutter, m_trueOrientation})
        w->setFocusPolicy(Qt::NoFocus);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Help | QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setDefault(true);
    close->setFocusPolicy(Qt::NoFocus);
    buttons->button(QDialogButtonBox::Help)->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(buttons);

    // Needs the widgets to exist, since it writes to them without null checks.
    retranslate();
    m_speed->setIcon(m_speedIcon);
    m_operationName->clear();
    restoreWindowGeometry(animationGeometryKey);

    {
        // Read before the connections below are made, so setting the stored values neither runs
        // the slots nor writes the settings back.
        UserSettings settings(QStringLiteral("Settings"));
        m_units->setCheckedId(settings.value(unitKey, 0).toInt());
        m_trueCutter->setValue(settings.value(trueCutterKey, false).toBool());
        m_trueOrientation->setValue(settings.value(trueOrientationKey, false).toBool());
    }

    connect(m_play, &QToolButton::clicked, this, &DlgAnimation::onButtonPlayPause);
    connect(m_prevMove, &QToolButton::clicked, this, &DlgAnimation::onButtonPrevMove);
    connect(m_nextMove, &QToolButton::clicked, this, &DlgAnimation::onButtonNextMove);
    connect(m_prevOper, &QToolButton::clicked, this, &DlgAnimation::onButtonPrevOper);
    connect(m_nextOper, &QToolButton::clicked, this, &DlgAnimation::onButtonNextOper);
    connect(m_stop, &QToolButton::clicked, this, &DlgAnimation::onButtonStop);
    connect(m_speedDec, &QToolButton::clicked, this, &DlgAnimation::onButtonSpeedDec);
    connect(m_speed, &QToolButton::clicked, this, &DlgAnimation::onButtonSpeed);
    connect(m_speedInc, &QToolButton::clicked, this, &DlgAnimation::onButtonSpeedInc);
    connect(m_slider, &ToolpathAnimationSlider::movNrChanged, this, &DlgAnimation::onSliderValueChanged);
    connect(m_units, &RadioGroup::buttonChecked, this, &DlgAnimation::onRadioChangeUnit);
    connect(m_trueCutter, &QCheckBox::toggled, this, &DlgAnimation::onCheckTrueCutter);
    connect(m_trueOrientation, &QCheckBox::toggled, this, &DlgAnimation::onCheckTrueOrientation);
    // The animator reports here when playback reaches its end; the read-out itself does not hang
    // on moved but on the view's drawn signal.
    connect(m_animator.get(), &ToolpathAnimator::moved, this, &DlgAnimation::onAnimationMoved);
    connect(m_animator.get(), &ToolpathAnimator::finished, this, &DlgAnimation::onAnimationFinished);
    connectHelp(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgAnimation::onButtonClose);
    connectReject(buttons);

    // Single shot, because each repeat is started anew by onAnimationFinished.
    m_autoRepeatTimer.setSingleShot(true);
    connect(&m_autoRepeatTimer, &QTimer::timeout, this, &DlgAnimation::onAutoRepeatDelayFinished);
    updateButtons();
    updateSpeedButtons();
}

// Defined here and not in the header, where ToolpathAnimator and SliderView are incomplete types
// that unique_ptr could not delete. The disconnect keeps a late drawn signal from reaching the
// slot while the members are being destroyed.
DlgAnimation::~DlgAnimation()
{
    QObject::disconnect(m_drawnConnection);
}

// Creates a button that button() can later find by its object name. It takes no focus, so that key
// presses keep going to the window and its handleKey.
QToolButton* DlgAnimation::addToolButton(const char* name, const char* icon, const QString& toolTip)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QLatin1String(icon)));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(toolTip);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

// Sets every fixed text again. The unit radios get their bare texts here, without the units in
// parentheses, so updateRadioTexts has to follow whenever a scene is bound.
void DlgAnimation::retranslate()
{
    setWindowTitle(AnimationText::tr("Toolpath Animation"));
    m_play->setToolTip(AnimationText::tr("Start playing animation / Pause animation"));
    m_prevMove->setToolTip(AnimationText::tr("Go to previous movement position"));
    m_nextMove->setToolTip(AnimationText::tr("Go to next movement position"));
    m_prevOper->setToolTip(AnimationText::tr("Go to beginning of operation / Go to previous operation"));
    m_nextOper->setToolTip(AnimationText::tr("Go to end of operation / Go to next operation"));
    m_stop->setToolTip(AnimationText::tr("Stop playing animation and go to start of animation"));
    m_speedDec->setToolTip(AnimationText::tr("Slow down animation"));
    m_speed->setToolTip(AnimationText::tr("Reset animation speed to real feedrate"));
    m_speedInc->setToolTip(AnimationText::tr("Speed up animation"));
    if (auto* label = findChild<QLabel*>(QStringLiteral("labelOperation")))
        label->setText(AnimationText::tr("Operation:"));
    // Kept apart from the radio's own text, so that updateRadioTexts can rebuild the full text
    // each time instead of appending to an earlier one.
    m_guiUnitsText = AnimationText::tr("Kelvora units");
    m_ncUnitsText = AnimationText::tr("NC-program units");
    m_guiUnits->setText(m_guiUnitsText);
    m_ncUnits->setText(m_ncUnitsText);
    m_trueCutter->setText(AnimationText::tr("Show true cutter"));
    m_trueOrientation->setText(AnimationText::tr("Show true orientation"));
}

// Null when no tool button has that name.
QToolButton* DlgAnimation::button(const char* objectName) const
{
    return findChild<QToolButton*>(QLatin1String(objectName));
}

std::array<QString, 3> DlgAnimation::captions() const
{
    return {m_captions[0]->text(), m_captions[1]->text(), m_captions[2]->text()};
}

std::array<QString, 3> DlgAnimation::values() const
{
    return {m_values[0]->text(), m_values[1]->text(), m_values[2]->text()};
}

QString DlgAnimation::operationName() const
{
    return m_operationName->text();
}

// Id 0 gives the program units; every other id gives the NC-program units.
QString DlgAnimation::unitRadioText(int id) const
{
    return id == 0 ? m_guiUnits->text() : m_ncUnits->text();
}

void DlgAnimation::showForScene(Drawing_ViewScene* scene, KvDrawView* view)
{
    // A second call without a hide in between would otherwise leave the old view connected as
    // well, and its drawing would go on driving the read-out.
    QObject::disconnect(m_drawnConnection);
    m_scene = scene;
    m_view = view;
    // Each pointer depends on the one before it, so a missing scene, project or machine ends in a
    // null postprocessor. The units then fall back to millimetres and degrees.
    m_part = scene ? &scene->part() : nullptr;
    m_project = scene ? scene->project() : nullptr;
    m_machine = m_project ? m_project->millingMachine() : nullptr;
    m_postProcessor = m_machine ? m_machine->getPostProcessor() : nullptr;
    m_axes.rotary = m_part && m_part->useRotationAxis();
    m_ncDistanceUnit = enumCode(m_postProcessor ? m_postProcessor->unit() : CoordinateUnit::Millimetre);
    m_ncAngleUnit = enumCode(m_postProcessor ? m_postProcessor->angleUnit() : AngleUnit::Degree);
    m_newProgramPerTool = m_postProcessor && m_postProcessor->toolChangeMethod() == kNewProgramPerTool;
    const Preferences* preferences = activePreferences();
    // The display value of one unit is used as a plain factor, which relies on the conversion
    // being proportional: with a factor of 0.5 a coordinate of 10 shows as 5.
    m_unitFactor = preferences ? preferences->toDisplayDistance(1.0) : 1.0;
    m_decimals = preferences ? preferences->distanceTextDecimals(-1) : 2;

    const bool tilt = m_part && m_part->useTiltOption();
    m_trueOrientation->setVisible(m_axes.rotary);
    m_trueOrientation->setEnabled(m_axes.rotary && !tilt);
    // A tilted tool has no true orientation to show; the toggle stores the false.
    if (tilt)
        m_trueOrientation->setValue(false);
    // Set explicitly, because the check box sends no toggled signal when its value did not change,
    // and a newly bound scene must still learn it.
    if (m_scene)
        m_scene->setShowTrueOrientation(m_trueOrientation->isChecked());

    // Cleared first, since updateCurrentOperation returns early when the operation is the same as
    // before. With null here an operation of the new scene is always taken up, and a scene without
    // one leaves the cutters null.
    m_currentOperation = nullptr;
    m_currentCutter = nullptr;
    m_previousCutter = nullptr;
    m_aCorrection = 0.0;
    updateCurrentOperation();

    if (m_scene) {
        // The animator gets either the view to draw in or, without a view, a callback that
        // refreshes the read-out directly.
        m_sliderView = std::make_unique<SliderView>(m_scene->animation());
        if (m_view)
            m_animator->setView(m_view, &m_scene->animation());
        else
            m_animator->setTarget(&m_scene->animation(), [this] { onViewDrawn(); });
    } else {
        m_sliderView.reset();
        m_animator->setTarget(nullptr, {});
    }
    // Has to come before updateButtons, which may set the slider's value.
    m_slider->setView(m_sliderView.get());
    updateButtons();
    updateSpeedButtons();
    updateCaptions();
    // Called here as well as in showEvent, because show() on a window that is already visible
    // sends no show event.
    updateRadioTexts();
    updatePosition();
    if (m_view)
        m_drawnConnection = connect(m_view, &KvDrawView::drawn, this, &DlgAnimation::onViewDrawn);
    // Comes last, so that showEvent, which looks at the part, the machine and the visible
    // operations, finds everything bound.
    show();
}

// Reads the auto-repeat settings at each show, so a change to them takes effect the next time the
// window opens.
void DlgAnimation::showEvent(QShowEvent* event)
{
    DlgBase::showEvent(event);
    updateRadioTexts();
    UserCustomSettings custom;
    m_autoRepeat = custom.value(QStringLiteral("AnimationAutoRepeat"), false).toBool();
    // A negative delay counts as 0, which makes onAnimationFinished restart at once instead of
    // using the timer.
    m_autoRepeatDelay = std::max(0, custom.value(QStringLiteral("AnimationAutoRepeatDelay"), 0).toInt());
    m_autoRepeatTimer.setInterval(m_autoRepeatDelay);

    // The warning matters only where angles can run past 360 degrees: a rotary part on a machine
    // that allows it. The stored flag is checked before the operations are gathered, so that work
    // is skipped once the user has turned the warning off.
    if (m_scene && m_axes.rotary && m_machine && m_machine->getRotationAxisExceeds360()
        && Messenger::readAlwaysShowFlag(chainWarningKey)) {
        const std::vector<OperationBase*> shown = m_scene->visibleOperations();
        const bool chained =
            std::any_of(shown.begin(), shown.end(), [](const OperationBase* op) { return op && op->isInChain(); });
        if (chained)
            Messenger::warningOptional(
                this, chainWarningKey,
                AnimationText::tr(
                    "At least one of the animated operations is part of a chain. As the animation will not process "
                    "the chain, the A-values shown will not be the same as the A-values in the NC file for the "
                    "complete chain."),
                AnimationText::tr("VectorData Warning"));
    }
}

// Composes both radio texts from the bare texts and the units. Without a scene the bare texts
// stay. The angle unit is added only for a rotary part, and the doubled ampersand shows as one,
// since a single one would mark a shortcut key.
void DlgAnimation::updateRadioTexts()
{
    if (!m_scene)
        return;
    QString gui = m_guiUnitsText + QStringLiteral(" (") + QString::fromStdString(::Txt::getDistanceUnitName());
    if (m_axes.rotary)
        gui += QStringLiteral(" && ") + ::Txt::getAngleUnitAbbreviation(0);
    m_guiUnits->setText(gui + QLatin1Char(')'));
    // Without a postprocessor all four factors stay 1, matching the millimetres and degrees that
    // showForScene falls back to.
    std::array<double, 4> factors{1.0, 1.0, 1.0, 1.0};
    if (m_postProcessor)
        for (int axis = 0; axis < 4; ++axis)
            factors[axis] = m_postProcessor->factor(axis);
    m_ncUnits->setText(m_ncUnitsText + QStringLiteral(" (")
                       + animationNcUnitsText(factors, m_axes.rotary, m_ncDistanceUnit, m_ncAngleUnit)
                       + QLatin1Char(')'));
}

// Derives every button state from the scene, so it can be called at any time and also without a
// scene, when everything is disabled. Stepping and the slider are locked during playback, while
// stop stays available then even at the very start.
void DlgAnimation::updateButtons()
{
    const bool playing = m_scene && m_scene->isAnimationRunning();
    const bool back = m_scene && m_scene->animation().canStep(false);
    const bool forward = m_scene && m_scene->animation().canStep(true);
    m_play->setEnabled(forward);
    m_stop->setEnabled(playing || back);
    m_prevMove->setEnabled(!playing && back);
    m_prevOper->setEnabled(!playing && back);
    m_nextMove->setEnabled(!playing && forward);
    m_nextOper->setEnabled(!playing && forward);
    // Without a movement to animate (no operation, or none calculated) there is nothing to
    // position.
    const bool anyMovement = m_scene && m_scene->animation().movementTotal() > 0;
    if (!anyMovement) {
        // Without the blocker this reset would come back through onSliderValueChanged like a move
        // by the user, and that slot calls updateButtons again.
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(0);
    }
    m_slider->setEnabled(!playing && anyMovement);
    // isVisible() is false for a child of a window that is not shown yet, as during showForScene,
    // so the rotary flag is tested too.
    if (m_trueOrientation->isVisible() || m_axes.rotary)
        m_trueOrientation->setEnabled(!playing && m_axes.rotary && !(m_part && m_part->useTiltOption()));
    m_play->setIcon(playing ? m_pauseIcon : m_playIcon);
    // A checkable button flips itself on each click; this brings it back to the real state.
    // setChecked sends toggled but not clicked, so onButtonPlayPause is not called again.
    m_play->setChecked(playing);
}

// The direction -1 means slower, +1 faster and 0 back to the real feedrate. At the default speed
// the middle button shows its icon, at any other speed the speed as text; the one not in use is
// cleared.
void DlgAnimation::updateSpeedButtons()
{
    m_speedDec->setEnabled(m_animator->canChangeSpeed(-1));
    m_speed->setEnabled(m_animator->canChangeSpeed(0));
    m_speedInc->setEnabled(m_animator->canChangeSpeed(+1));
    if (m_animator->isDefaultSpeed()) {
        m_speed->setText(QString());
        m_speed->setIcon(m_speedIcon);
        m_speed->setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        m_speed->setIcon(QIcon());
        m_speed->setText(QString::fromStdString(m_animator->speedText()));
        m_speed->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
}

void DlgAnimation::updateCaptions()
{
    if (m_machine) {
        m_axes.axisAlongY = m_machine->isRotationAxisAlongY();
        m_axes.axisIsB = m_machine->isRotationAxisB();
    }
    const std::array<QString, 3> texts = animationCaptions(m_axes);
    for (int i = 0; i < 3; ++i)
        m_captions[i]->setText(texts[i]);
}

// Takes up the operation the animation has reached. It compares pointers only, so showForScene and
// hideEvent set m_currentOperation to null rather than compare with an operation from an earlier
// scene.
void DlgAnimation::updateCurrentOperation()
{
    const Drawing_OperationState* state = m_scene ? currentState(*m_scene) : nullptr;
    auto* operation = state ? const_cast<OperationBase*>(state->operation()) : nullptr;
    if (operation == m_currentOperation)
        return;
    // Dereferences the operation being left, so it must still exist when another one becomes
    // current.
    if (m_currentOperation)
        m_previousCutter = m_currentOperation->cutter();
    m_currentOperation = operation;
    if (!operation) {
        // The rotary flags stay those of the machine: the captions and the NC formatting
        // must not change while no operation is current.
        m_currentCutter = nullptr;
        m_previousCutter = nullptr;
        return;
    }
    m_currentCutter = operation->cutter();
}

// Shows the position of the current movement, or zeros when there is none, in the units of the
// checked radio. A rotary part's angle also gets the whole turns counted by the animation.
void DlgAnimation::updatePosition()
{
    std::array<double, 3> position{0.0, 0.0, 0.0};
    // A movement that is not null implies a current state with an operation, as currentMovement
    // checks both. The unguarded dereferences below rest on that.
    const toolpath::TCMovementBaseData* m = m_scene ? currentMovement(*m_scene) : nullptr;
    // The offsets are taken anew: the part's zero point may have changed since the operation
    // became current.
    if (m)
        position = animationPosition(m->x(), m->y(), m->z(), partOffsetsOf(*currentState(*m_scene)->operation()),
                                     m_axes.rotary, m_scene->animation().wrapTotal(), m_aCorrection);
    std::array<QString, 3> texts;
    // Without a postprocessor there is nothing to format NC values with, so the program units are
    // shown even if the other radio is checked.
    if (m_units->checkedId() == 0 || !m_postProcessor)
        texts = animationProgramUnitsTexts(position, m_axes.rotary, m_unitFactor, m_decimals);
    else
        texts = animationNcUnitsTexts(position, m_axes, *m_postProcessor);
    for (int i = 0; i < 3; ++i)
        m_values[i]->setText(texts[i]);
}

// With a view, update() only schedules a paint, and onViewDrawn follows when drawn arrives.
// Without one it runs right here, so onViewDrawn must never call repaintView: the two would call
// each other without end.
void DlgAnimation::repaintView()
{
    if (m_view)
        m_view->update();
    else
        onViewDrawn();
}

void DlgAnimation::setPlaying(bool playing)
{
    emit playingChanged(playing);
}

// The one place where the whole read-out is brought in line with the animation. The operation has
// to be updated before its name is shown.
void DlgAnimation::onViewDrawn()
{
    updateButtons();
    m_slider->followAnimation();
    updateCurrentOperation();
    updatePosition();
    m_operationName->setText(m_currentOperation ? QString::fromStdString(m_currentOperation->name()) : QString());
}

void DlgAnimation::onButtonPlayPause()
{
    if (!m_scene)
        return;
    // Read before anything changes, so its negation is the new state that is announced at the end.
    const bool playing = m_scene->isAnimationRunning();
    if (playing) {
        m_animator->stop();
        m_scene->animation().pause();
    } else {
        // The scene enters its playing state before the animator starts; pausing goes the other
        // way round, the animator first.
        m_scene->animation().play();
        m_animator->play();
    }
    updateButtons();
    setPlaying(!playing);
}

// Stops and rewinds without repainting or sending playingChanged; onButtonStop adds both.
void DlgAnimation::stopAnimation()
{
    m_animator->stop();
    if (m_scene)
        m_scene->animation().rewind();
    updateButtons();
    // The animation is already rewound, so the slider is set silently rather than asking for the
    // same position again.
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(0);
}

void DlgAnimation::onButtonStop()
{
    stopAnimation();
    // With a view the repaint comes later, so the operation and the values are updated here at
    // once.
    updateCurrentOperation();
    updatePosition();
    repaintView();
    setPlaying(false);
}

// Reached by the End key only. It mirrors onButtonStop at the other end, but leaves the slider to
// onViewDrawn.
void DlgAnimation::toEnd()
{
    m_animator->stop();
    if (m_scene)
        m_scene->animation().toEnd();
    updateButtons();
    updateCurrentOperation();
    updatePosition();
    repaintView();
    setPlaying(false);
}

// The four step slots change only the scene's position. Buttons, slider and values follow through
// repaintView.
void DlgAnimation::onButtonPrevMove()
{
    if (m_scene)
        m_scene->animation().step(false);
    repaintView();
}

void DlgAnimation::onButtonNextMove()
{
    if (m_scene)
        m_scene->animation().step(true);
    repaintView();
}

void DlgAnimation::onButtonPrevOper()
{
    if (m_scene)
        m_scene->animation().stepOperation(false);
    repaintView();
}

void DlgAnimation::onButtonNextOper()
{
    if (m_scene)
        m_scene->animation().stepOperation(true);
    repaintView();
}

void DlgAnimation::onSliderValueChanged(std::size_t operNr, std::size_t movNr)
{
    if (m_scene)
        m_scene->animation().setSliderPosition(operNr, movNr);
    // Done at once, since moving off the start or the end changes which steps are possible, and
    // with a view the repaint comes later.
    updateButtons();
    repaintView();
}

void DlgAnimation::onAnimationMoved() {}

// Announces the end and, with auto-repeat on, starts over. A delay of 2000 waits two seconds on
// the timer; a delay of 0 restarts directly.
void DlgAnimation::onAnimationFinished()
{
    setPlaying(false);
    if (!m_autoRepeat)
        return;
    if (m_autoRepeatDelay > 0)
        m_autoRepeatTimer.start();
    else
        onAutoRepeatDelayFinished();
}

void DlgAnimation::onAutoRepeatDelayFinished()
{
    // The order matters: the stop goes back to the start, and the toggle then begins playing
    // because the animation no longer runs. A repeat thus sends playingChanged as false, false,
    // true, counting the one from onAnimationFinished, so receivers must cope with a repeated
    // false.
    onButtonStop();
    onButtonPlayPause();
}

void DlgAnimation::onButtonSpeed()
{
    m_animator->changeSpeed(0);
    updateSpeedButtons();
}

void DlgAnimation::onButtonSpeedDec()
{
    m_animator->changeSpeed(-1);
    updateSpeedButtons();
}

void DlgAnimation::onButtonSpeedInc()
{
    m_animator->changeSpeed(+1);
    updateSpeedButtons();
}

// updatePosition asks the group for the checked button; the id passed in is only stored.
void DlgAnimation::onRadioChangeUnit(int id)
{
    updatePosition();
    UserSettings(QStringLiteral("Settings")).setValue(unitKey, id);
}

void DlgAnimation::onCheckTrueCutter(bool checked)
{
    UserSettings(QStringLiteral("Settings")).setValue(trueCutterKey, checked);
    if (!(m_scene && m_scene->isAnimationRunning()))
        repaintView();
}

void DlgAnimation::onCheckTrueOrientation(bool checked)
{
    // The scene gets the value before the repaint is requested, so that the next drawing already
    // uses it.
    if (m_scene)
        m_scene->setShowTrueOrientation(checked);
    UserSettings(QStringLiteral("Settings")).setValue(trueOrientationKey, checked);
    repaintView();
}

// Returns true for every key the window knows, even when its button is disabled and nothing
// happens. Left during playback is thus swallowed and not handed on to the base class.
bool DlgAnimation::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const auto run = [](QToolButton* b, auto action) {
        if (b->isEnabled())
            action();
        return true;
    };
    switch (key) {
    case Qt::Key_Space: return run(m_play, [this] { onButtonPlayPause(); });
    case Qt::Key_Delete: return run(m_speed, [this] { onButtonSpeed(); });
    case Qt::Key_Home: return run(m_stop, [this] { onButtonStop(); });
    // Uses the play button's state, as both need a movement ahead. It also works during playback,
    // because toEnd stops the animator first.
    case Qt::Key_End: return run(m_play, [this] { toEnd(); });
    case Qt::Key_Left:
        return shift ? run(m_prevOper, [this] { onButtonPrevOper(); })
                     : run(m_prevMove, [this] { onButtonPrevMove(); });
    case Qt::Key_Right:
        return shift ? run(m_nextOper, [this] { onButtonNextOper(); })
                     : run(m_nextMove, [this] { onButtonNextMove(); });
    case Qt::Key_Up: return run(m_speedInc, [this] { onButtonSpeedInc(); });
    case Qt::Key_Down: return run(m_speedDec, [this] { onButtonSpeedDec(); });
    default: return false;
    }
}

void DlgAnimation::keyPressEvent(QKeyEvent* event)
{
    if (handleKey(event->key(), event->modifiers()))
        event->accept();
    else
        DlgBase::keyPressEvent(event);
}

void DlgAnimation::onButtonClose()
{
    m_animator->stop();
    if (m_scene)
        m_scene->animation().rewind();
    hide();
}

// Ignores the event so that Qt does not close the widget itself. The window is only hidden, and
// hideEvent then does the unbinding, the same way as for the Close button.
void DlgAnimation::closeEvent(QCloseEvent* event)
{
    event->ignore();
    onButtonClose();
}

// Undoes showForScene, whichever way the window came to be hidden. The repeat timer is stopped as
// well, or a pending repeat would fire after the window has gone.
void DlgAnimation::hideEvent(QHideEvent* event)
{
    saveWindowGeometry(animationGeometryKey);
    m_autoRepeatTimer.stop();
    m_animator->stop();
    if (m_scene)
        m_scene->animation().rewind();
    // Before the pointers are cleared, so that no later drawing of the view calls onViewDrawn for
    // this window.
    QObject::disconnect(m_drawnConnection);
    emit hidden();
    // The scene may go with its project before the next show binds another one.
    m_animator->setTarget(nullptr, {});
    // The slider holds a plain pointer to the view object, so it has to let go before the object
    // is deleted.
    m_slider->setView(nullptr);
    m_sliderView.reset();
    m_scene = nullptr;
    m_view = nullptr;
    m_part = nullptr;
    m_project = nullptr;
    m_machine = nullptr;
    m_postProcessor = nullptr;
    m_currentOperation = nullptr;
    DlgBase::hideEvent(event);
}

void DlgAnimation::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslate puts the bare unit texts back, so the units must be added again afterwards.
        retranslate();
        updateRadioTexts();
    }
    DlgBase::changeEvent(event);
}

} // namespace kelvora
