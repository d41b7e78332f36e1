#pragma once
// Fitting texts into a pixel width: compacted paths ("folder/.../file") and middle elision.

#include <QFont>
#include <QString>

int textWidth(const QFont& font, const QString& text);
bool textFits(int width, const QFont& font, const QString& text);
// The width of "w" plus 4 pixels.
int textMargin(const QFont& font);
int textWidthWithMargin(const QFont& font, const QString& text);
// Drops folders before the file name, then cuts the nearest folder back in where room is left.
// The result uses native separators; a path without "/" is returned unshortened.
QString compactPath(int width, const QFont& font, const QString& path);
QString compactPathWithMargin(int width, const QFont& font, const QString& path);
// The first and last characters around "..."; at worst "...".
QString elideMiddle(int width, const QFont& font, const QString& text);
