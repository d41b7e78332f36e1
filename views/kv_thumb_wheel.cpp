/*
 * Turns drags and mouse-wheel notches on a small picture of a wheel into degrees for the view. A
 * press stores the start point; moves and the release go through dragStep, where the subclass's
 * dragDegrees converts pixels to an angle and emitRotation halves, snaps and emits it. Notches
 * take the same emitRotation path, with a timer and a clock that decide when the run is over. Both
 * kinds of input also advance one phase value that picks the visible image. The end of either
 * interaction is reported through m_interactionEnded, with true for a mouse-wheel run.
 */
#include "views/kv_thumb_wheel.h"

#include "foundation/math/numeric.h"
#include "ui/toolkit/toolkit_resources.h"
#include "ui/toolkit/gui_functions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace kelvora {

namespace {

// The images are drawn at a quarter of their pixel size.
constexpr double kImageRatio = 4.0;
constexpr int kThumbWheelTimerMs = 100;
// A mouse-wheel run ends this long after its last notch.
constexpr int kThumbWheelRunEndMs = 500;

} // namespace

KvThumbWheel::KvThumbWheel(const QString& pattern, double snapStep, QWidget* parent)
    : QWidget(parent), m_snapStep(snapStep)
{
    setMouseTracking(true);
    ensureToolkitResources();
    // Image names count from 1 and the arrays from 0, so i = 0 loads image 1. The labels are
    // children of the wheel, which deletes them with itself.
    for (int i = 0; i < 4; ++i) {
        QPixmap image(pattern.arg(i + 1));
        image.setDevicePixelRatio(kImageRatio);
        m_images[std::size_t(i)] = image;
        auto* label = new QLabel(this);
        label->setPixmap(image);
        label->setScaledContents(true);
        // The labels cover the whole wheel; without this they would be hit by the mouse instead of
        // the wheel.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_labels[std::size_t(i)] = label;
    }
    // The first image sets the size, so it must be loaded by now; the other labels scale their
    // image to fit.
    const QSize size = imageSize();
    setFixedSize(size);
    for (QLabel* label : m_labels)
        label->setGeometry(QRect(QPoint(0, 0), size));
    showFrame();
}

KvThumbWheel::~KvThumbWheel() = default;

QSize KvThumbWheel::imageSize() const
{
    const QSize pixels = m_images[0].size();
    return QSize(pixels.width() / int(kImageRatio), pixels.height() / int(kImageRatio));
}

void KvThumbWheel::showFrame()
{
    for (QLabel* label : m_labels)
        label->hide();
    QLabel* shown = m_labels[std::size_t(m_frameIndex)];
    shown->show();
    shown->repaint();
}

// Collects small turns while Shift is down and releases them in whole steps. With a step of 15,
// turns of 4, 8 and 5 give 0, 0 and 15 (the sum is 17), and 2 is carried on. Letting go of Shift
// clears m_snapping, so the next snapped turn starts without the old remainder.
double KvThumbWheel::snapDegrees(double x)
{
    if (!(m_snapStep > 0.0))
        return x;
    if (!isShiftPressed()) {
        m_snapping = false;
        return x;
    }
    const double sum = (m_snapping ? m_snapRemainder : 0.0) + x;
    m_snapping = true;
    m_snapRemainder = sum;
    // A sum of exactly one step is still held back; at 15 nothing is reported until the next turn
    // takes it past 15.
    if (std::abs(sum) <= m_snapStep)
        return 0.0;
    // std::round takes halves away from zero.
    const double result = std::round(sum / m_snapStep) * m_snapStep;
    m_snapRemainder -= result;
    return result;
}

void KvThumbWheel::emitRotation(double angle)
{
    // The view turns by half the drag angle.
    const double degrees = snapDegrees(angle * 0.5);
    if (degrees != 0.0)
        emit rotated(degrees);
}

void KvThumbWheel::advanceImage(double angle)
{
    // One image lasts 5 degrees at phase speed 1: 45 degrees add 9, which wraps to phase 1. The
    // raw angle is used, so the picture keeps moving while snapping holds the rotation back.
    m_phase = positiveFmod(angle * m_phaseSpeed * 0.2 + m_phase, 4.0);
    m_frameIndex = int(m_phase) % 4;
    showFrame();
}

double KvThumbWheel::dragStep(const QPoint& pos)
{
    m_lastMovement = pos - m_lastPos;
    m_lastPos = pos;
    const double angle = dragDegrees(m_lastMovement);
    if (angle != 0.0)
        emitRotation(angle);
    return angle;
}

void KvThumbWheel::mousePressEvent(QMouseEvent* e)
{
    m_pressPos = m_lastPos = e->position().toPoint();
    m_lastMovement = QPoint();
    m_savedCursor = cursor();
    setCursor(Qt::BlankCursor);
    setFocus(Qt::MouseFocusReason);
    emit pressed();
}

void KvThumbWheel::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    // m_lastPos stays as it was on this return, so the skipped movement is not lost to the next
    // dragStep.
    if (!(e->buttons() & Qt::LeftButton) || pos == m_lastPos)
        return;
    advanceImage(dragStep(pos));
}

void KvThumbWheel::mouseReleaseEvent(QMouseEvent* e)
{
    // After a drag with another button the whole movement applies here.
    dragStep(e->position().toPoint());
    setCursorPosition(mapToGlobal(m_pressPos));
    setCursor(m_savedCursor);
    if (m_interactionEnded)
        m_interactionEnded(false);
}

void KvThumbWheel::wheelEvent(QWheelEvent* e)
{
    // Only the first notch of a run announces the rotation; later ones just restart the clock and
    // so postpone the end.
    if (!m_wheelTimer) {
        emit rotationStarted();
        m_wheelTimer = std::make_unique<QTimer>();
        connect(m_wheelTimer.get(), &QTimer::timeout, this, &KvThumbWheel::onWheelTimer);
        m_wheelTimer->start(kThumbWheelTimerMs);
        m_wheelClock = std::make_unique<QElapsedTimer>();
        m_wheelClock->start();
    } else {
        m_wheelClock->restart();
    }
    // A notch away from the user turns the wheel negatively: -3 degrees, 1.5 on the view.
    const double a = -e->angleDelta().y() * 0.125 / 5.0;
    emitRotation(a);
    advanceImage(a);
    e->accept();
}

// Polls the clock, so a run ends at the first tick more than 500 ms after its last notch. With the
// timer gone, the next notch starts a new run.
void KvThumbWheel::onWheelTimer()
{
    if (!m_wheelClock || m_wheelClock->elapsed() <= kThumbWheelRunEndMs)
        return;
    m_wheelTimer.reset();
    m_wheelClock.reset();
    if (m_interactionEnded)
        m_interactionEnded(true);
}

void KvThumbWheel::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(e);
}

KvThumbWheelHor::KvThumbWheelHor(const QString& pattern, double snapStep, QWidget* parent)
    : KvThumbWheel(pattern, snapStep, parent), m_caption(new QLabel(this))
{
    m_caption->hide(); // until the owner attaches it
    setCursor(cursorFromResource(QStringLiteral(":/cursors/cursor_size_hor.svg"), false));
    QFont font = m_caption->font();
    font.setPointSizeF(scaledFontSize(font.pointSizeF(), -2.0));
    m_caption->setFont(font);
}

double KvThumbWheelHor::dragDegrees(const QPoint& m) const
{
    // A drag over the full width counts as 90 degrees, which the view receives as 45.
    return m.x() * 90.0 / width();
}

void KvThumbWheelHor::attachCaption(QWidget* parent)
{
    m_caption->setParent(parent);
    // A wheel made with its parent saw that parent change before its own class existed, so
    // its caption text comes only now.
    retranslate();
    placeCaption();
    m_caption->show();
}

// Centres the caption: a wheel at x 100 with a 60 wide image and a 40 wide caption gives 100 + 30
// - 20 = 110. x() and y() are in the wheel's parent, so the caption needs that same parent, and
// this must run again after the wheel is moved.
void KvThumbWheelHor::placeCaption()
{
    const QSize image = imageSize();
    m_caption->move(x() + image.width() / 2 - m_caption->width() / 2, y() + image.height());
}

void KvThumbWheelHor::setCaption(const QString& text)
{
    m_caption->setText(text);
    m_caption->adjustSize();
    placeCaption();
}

KvThumbWheelVer::KvThumbWheelVer(const QString& pattern, double snapStep, QWidget* parent)
    : KvThumbWheel(pattern, snapStep, parent)
{
    setCursor(cursorFromResource(QStringLiteral(":/cursors/cursor_size_ver.svg"), false));
}

double KvThumbWheelVer::dragDegrees(const QPoint& m) const
{
    return m.y() * 90.0 / height();
}

KvThumbWheelFlat::KvThumbWheelFlat(const QString& pattern, double snapStep, QWidget* parent)
    : KvThumbWheel(pattern, snapStep, parent)
{
    setCursor(cursorFromResource(QStringLiteral(":/cursors/cursor_rotate_bottomleft.svg"), false));
    setPhaseSpeed(0.75);
}

double KvThumbWheelFlat::dragDegrees(const QPoint& m) const
{
    const double s = isNegativeDrag(m) ? -1.0 : 1.0;
    // The length has no sign, so isNegativeDrag supplies it. On a 60 by 80 wheel a movement of
    // (30, 40) gives 90 * 50 / 100 = 45 degrees.
    return s * 90.0 * std::hypot(m.x(), m.y()) / std::hypot(width(), height());
}

KvThumbWheelRotX::KvThumbWheelRotX(QWidget* parent)
    : KvThumbWheelVer(QStringLiteral(":/gfx/wheels/tw_rotx_%1.png"), 15.0, parent)
{
}

KvThumbWheelRotY::KvThumbWheelRotY(QWidget* parent)
    : KvThumbWheelHor(QStringLiteral(":/gfx/wheels/tw_roty_%1.png"), 15.0, parent)
{
}

void KvThumbWheelRotY::retranslate()
{
    setCaption(QCoreApplication::translate("KvThumbWheelRotY", "ROTATE"));
}

KvThumbWheelRotZ::KvThumbWheelRotZ(QWidget* parent)
    : KvThumbWheelFlat(QStringLiteral(":/gfx/wheels/tw_rotz_%1.png"), 15.0, parent)
{
}

KvThumbWheelPanX::KvThumbWheelPanX(QWidget* parent)
    : KvThumbWheelHor(QStringLiteral(":/gfx/wheels/tw_panx_%1.png"), 0.0, parent)
{
}

void KvThumbWheelPanX::retranslate()
{
    setCaption(QCoreApplication::translate("KvThumbWheelPanX", "PAN"));
}

KvThumbWheelPanY::KvThumbWheelPanY(QWidget* parent)
    : KvThumbWheelVer(QStringLiteral(":/gfx/wheels/tw_pany_%1.png"), 0.0, parent)
{
}

KvThumbWheelZoom::KvThumbWheelZoom(QWidget* parent)
    : KvThumbWheelHor(QStringLiteral(":/gfx/wheels/tw_zoom_%1.png"), 0.0, parent)
{
}

void KvThumbWheelZoom::retranslate()
{
    setCaption(QCoreApplication::translate("KvThumbWheelZoom", "ZOOM"));
}

} // namespace kelvora
