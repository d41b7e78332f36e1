/*
 * Rounds scaled sizes, brings windows back onto the primary screen and wraps Qt's keyboard,
 * cursor, sound and palette calls in free functions. Saving and restoring a window meet in
 * geometryKey(), so a geometry is found again only under the name it was saved with. The one piece
 * of state kept here is the beep hook, which beep() asks before it turns to Qt.
 */
#include "ui/toolkit/gui_functions.h"

#include "foundation/settings/user_settings.h"
#include "ui/toolkit/toolkit_resources.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <cmath>

// Halves round towards positive infinity: 5 at factor 1.5 is 7.5 and gives 8, while -5 gives -7.
int scaleInt(int n, double factor)
{
    return static_cast<int>(std::floor(n * factor + 0.5));
}

int toDevicePixels(int n)
{
    // Qt reports the highest ratio among the screens; without an application object the factor is
    // 1 and n comes back unchanged.
    return scaleInt(n, qApp ? qApp->devicePixelRatio() : 1.0);
}

void applyMessageBoxFont(QWidget* widget)
{
    widget->setFont(QApplication::font("QMessageBox"));
}

// The upper limits are tested last, so they win in an empty rectangle, where right is left - 1.
void clampPointToRect(const QRect& r, QPoint& p)
{
    if (p.x() < r.left())
        p.setX(r.left());
    if (p.y() < r.top())
        p.setY(r.top());
    if (p.x() > r.right())
        p.setX(r.right());
    if (p.y() > r.bottom())
        p.setY(r.bottom());
}

double scaledFontSize(double size, double delta)
{
    // Size 16.5 with delta 1 gives 16.5 * 9.25 / 8.25 = 18.5: two points more, as the size is
    // twice the base.
    return size * (delta + 8.25) / 8.25;
}

namespace {

QString geometryKey(const QString& name)
{
    return name + QStringLiteral("Geometry");
}

QRect primaryScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

bool restoreWindowGeometry(QWidget* w, const QString& name, bool noCentring)
{
    const QRect screen = primaryScreenGeometry();
    kelvora::UserWindowStateSettings settings;
    const QString key = geometryKey(name);
    // A window never sized takes its size only when first shown: taken now, the centring
    // below works with it rather than with the placeholder size.
    if (w->isWindow() && !w->testAttribute(Qt::WA_Resized))
        w->adjustSize();
    const QRect own = w->rect();
    if (!settings.contains(key)) {
        // From position (0, 0), an 800 by 600 window on a 1920 by 1080 screen moves to (560, 240),
        // which is (959, 539) minus (399, 299).
        if (!noCentring)
            w->move(w->pos() + screen.center() - own.center());
        return false;
    }
    // Bytes that do not restore still pass through the position limits below; only the result
    // differs.
    const bool restored = w->restoreGeometry(settings.value(key).toByteArray());
    // A geometry stored on a larger or second screen comes back onto the primary one; the
    // upper limit first, so a window wider than the screen ends at 0.
    int x = std::min(w->x(), screen.width() - own.width());
    int y = std::min(w->y(), screen.height() - own.height());
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (QPoint(x, y) != w->pos())
        w->move(x, y);
    return restored;
}

void saveWindowGeometry(QWidget* w, const QString& name)
{
    kelvora::UserWindowStateSettings().setValue(geometryKey(name), w->saveGeometry());
}

void centreOnScreen(QWidget* w)
{
    w->move(w->pos() + primaryScreenGeometry().center() - w->rect().center());
}

QRect globalGeometry(QWidget* w)
{
    const QRect geometry = w->geometry();
    return QRect(w->mapToGlobal(geometry.topLeft()), geometry.size());
}

std::pair<int, int> defaultOpenGLVersion()
{
    const QPair<int, int> version = QSurfaceFormat::defaultFormat().version();
    return {version.first, version.second};
}

QKeySequence helpKeySequence()
{
    return QKeySequence(Qt::Key_F1);
}
QKeySequence controlF1KeySequence()
{
    return QKeySequence(Qt::CTRL | Qt::Key_F1);
}
QKeySequence controlShiftNKeySequence()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
}
// Qt updates the modifiers as it processes events, so this and the two functions below tell the
// state at the last handled event.
bool isAltPressed()
{
    return QGuiApplication::keyboardModifiers() & Qt::AltModifier;
}
bool isControlPressed()
{
    return QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
}
bool isShiftPressed()
{
    return QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
}
void setCursorPosition(const QPoint& global)
{
    QCursor::setPos(global);
}

QCursor cursorFromResource(const QString& svgPath, bool useKnownHotSpot)
{
    // Has to come before the pixmap is loaded, since a ":/" path resolves only in registered
    // resources.
    ensureToolkitResources();
    const QPixmap image(svgPath);
    // Cursor images are drawn at four times the size they are shown.
    const QPixmap pixmap = image.transformed(QTransform::fromScale(0.25, 0.25), Qt::SmoothTransformation);
    // QCursor takes a negative hot spot as the pixmap's centre; the known ones below count in
    // pixels of the reduced image.
    QPoint hotSpot(-1, -1);
    if (useKnownHotSpot) {
        if (svgPath == QLatin1String(":/cursors/cursor_hand_pointing.svg"))
            hotSpot = QPoint(8, 0);
        else if (svgPath == QLatin1String(":/cursors/viewdialog/cursor_point_add.svg")
                 || svgPath == QLatin1String(":/cursors/viewdialog/cursor_point_del.svg"))
            hotSpot = QPoint(8, 15);
    }
    return QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

namespace {
std::function<void()>& beepHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

void beep()
{
    if (beepHook())
        beepHook()();
    else
        QApplication::beep();
}

void setBeepHook(std::function<void()> hook)
{
    beepHook() = std::move(hook);
}

void setBackgroundColor(QWidget* w, const QColor& c)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, c);
    // A plain child widget does not fill its background by itself, so the new Window colour would
    // stay unseen.
    w->setAutoFillBackground(true);
    w->setPalette(palette);
}
