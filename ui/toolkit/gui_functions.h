#pragma once
// Small GUI helpers shared by the whole user interface: scaling for the screen, window
// geometry kept in the user's window-state settings (key: name + "Geometry"), placing windows
// on the screen, keyboard state, the program's key sequences, cursors from SVG resources,
// beeping and background colours.

#include <QColor>
#include <QCursor>
#include <QKeySequence>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <utility>

class QWidget;

// floor(n * factor + 0.5).
int scaleInt(int n, double factor);
// n in device pixels of the application's screen.
int toDevicePixels(int n);
// The message-box font on a widget, as the program's lists, trees and menus take it: the font the
// application object sets for message boxes ("Segoe UI", 9 points at the start-up scale); Qt's
// default before that.
void applyMessageBoxFont(QWidget* widget);
// Clamps p into r; right and bottom are inclusive.
void clampPointToRect(const QRect& r, QPoint& p);
// A font size grown by delta points as measured at the base size of 8.25 points, scaled to size.
double scaledFontSize(double size, double delta);

// Restores a stored geometry and keeps the window on the primary screen; false when nothing
// was stored (the window is then centred unless noCentring) or the bytes did not restore.
bool restoreWindowGeometry(QWidget* w, const QString& name, bool noCentring = false);
void saveWindowGeometry(QWidget* w, const QString& name);
void centreOnScreen(QWidget* w);
QRect globalGeometry(QWidget* w);

// The version of the default surface format: (major, minor).
std::pair<int, int> defaultOpenGLVersion();

QKeySequence helpKeySequence();
QKeySequence controlF1KeySequence();
QKeySequence controlShiftNKeySequence();
bool isAltPressed();
bool isControlPressed();
bool isShiftPressed();
void setCursorPosition(const QPoint& global);

// A cursor from an SVG resource at a quarter of its natural size. With useKnownHotSpot the
// known cursors get their hot spot; every other cursor has it in its centre.
QCursor cursorFromResource(const QString& svgPath, bool useKnownHotSpot);
void beep();
// Replaces the system beep (tests count beeps); an empty hook restores it.
void setBeepHook(std::function<void()> hook);
void setBackgroundColor(QWidget* w, const QColor& c);
