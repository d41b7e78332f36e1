#include "ui/toolkit/text_fitting.h"

#include <QDir>
#include <QFontMetrics>
#include <QStringList>

int textWidth(const QFont& font, const QString& text)
{
    const QRect r = QFontMetrics(font).boundingRect(text);
    return r.right() - r.left() + 1;
}

bool textFits(int width, const QFont& font, const QString& text)
{
    return width >= textWidth(font, text);
}

int textMargin(const QFont& font)
{
    return textWidth(font, QStringLiteral("w")) + 4;
}

int textWidthWithMargin(const QFont& font, const QString& text)
{
    return textWidth(font, text) + textMargin(font);
}

QString compactPath(int width, const QFont& font, const QString& path)
{
    const auto native = [](const QString& p) { return QDir::toNativeSeparators(p); };
    const auto fits = [&](const QString& p) { return textFits(width, font, native(p)); };
    QString p = QDir::cleanPath(path);
    if (width <= 0)
        return {};
    if (fits(p))
        return native(p);
    QStringList parts = p.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return native(p);
    const QString tail = QStringLiteral(".../") + parts.takeLast();
    const auto joined = [&](const QString& middle) {
        return (parts.isEmpty() ? QString() : parts.join(QLatin1Char('/')) + QLatin1Char('/')) + middle + tail;
    };
    QString removed;
    do {
        removed = parts.takeLast();
        p = joined({});
    } while (!fits(p) && !parts.isEmpty());
    if (textWidth(font, native(p)) < width) {
        // Room is left: bring the nearest folder back, cut at its end.
        do {
            removed.chop(1);
            p = joined(removed);
        } while (!fits(p) && !removed.isEmpty());
    } else {
        while (!fits(p) && !p.isEmpty())
            p.chop(1);
    }
    return native(p);
}

QString compactPathWithMargin(int width, const QFont& font, const QString& path)
{
    return compactPath(width - textMargin(font), font, path);
}

QString elideMiddle(int width, const QFont& font, const QString& text)
{
    if (textFits(width, font, text))
        return text;
    const qsizetype length = text.size();
    for (qsizetype n = length / 2 - 1; n >= 0; --n) {
        const QString candidate = text.left(n) + QStringLiteral("...") + text.right(n);
        if (textFits(width, font, candidate))
            return candidate;
    }
    return QStringLiteral("...");
}
