#pragma once
// The QString side of the text helpers, kept apart so that plain std::string callers do not
// pull in Qt headers.

#include <QString>
#include <QStringList>

namespace kelvora {

// Index of the first c; when absent and c is in 33..128, of its full-width form (c + 0xFEE0);
// otherwise -1.
int indexOfCharOrFullWidth(const QString& text, QChar c);

// text = text.trimmed() (Unicode white space).
void trimInPlace(QString& text);
// Remove every character that occurs in set from the front / back / both ends.
void trimLeadingChars(QString& text, const QString& set);
void trimTrailingChars(QString& text, const QString& set);
void trimChars(QString& text, const QString& set);
QString trimmedTrailingChars(QString text, const QString& set);

// Replaces all occurrences of search, pass after pass, until the text no longer changes
// (collapses "__" to "_"). Returns whether the first pass changed something. When the
// replacement contains search, repeating would never end, so only one pass is made.
bool replaceRepeatedly(QString& text, const QString& search, const QString& replacement);

// Removes every entry equal to text ignoring case; returns whether any was removed.
bool removeAllIgnoreCase(QStringList& list, const QString& text);

} // namespace kelvora
