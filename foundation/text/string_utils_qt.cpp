#include "foundation/text/string_utils_qt.h"

namespace kelvora {

int indexOfCharOrFullWidth(const QString& text, QChar c)
{
    const int index = static_cast<int>(text.indexOf(c));
    if (index >= 0)
        return index;
    const char16_t code = c.unicode();
    if (code >= 33 && code <= 128)
        return static_cast<int>(text.indexOf(QChar(static_cast<char16_t>(code + 0xFEE0))));
    return -1;
}

void trimInPlace(QString& text)
{
    text = text.trimmed();
}

void trimLeadingChars(QString& text, const QString& set)
{
    qsizetype n = 0;
    while (n < text.size() && set.contains(text.at(n)))
        ++n;
    text.remove(0, n);
}

void trimTrailingChars(QString& text, const QString& set)
{
    qsizetype end = text.size();
    while (end > 0 && set.contains(text.at(end - 1)))
        --end;
    text.truncate(end);
}

void trimChars(QString& text, const QString& set)
{
    trimLeadingChars(text, set);
    trimTrailingChars(text, set);
}

QString trimmedTrailingChars(QString text, const QString& set)
{
    trimTrailingChars(text, set);
    return text;
}

bool replaceRepeatedly(QString& text, const QString& search, const QString& replacement)
{
    if (search.isEmpty())
        return false;
    QString next = text;
    next.replace(search, replacement);
    const bool changed = next != text;
    text = next;
    if (replacement.contains(search))
        return changed;
    while (true) {
        next.replace(search, replacement);
        if (next == text)
            return changed;
        text = next;
    }
}

bool removeAllIgnoreCase(QStringList& list, const QString& text)
{
    const auto removed =
        list.removeIf([&](const QString& entry) { return entry.compare(text, Qt::CaseInsensitive) == 0; });
    return removed > 0;
}

} // namespace kelvora
