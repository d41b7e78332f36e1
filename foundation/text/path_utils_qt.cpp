#include "foundation/text/path_utils_qt.h"

#include "foundation/text/string_utils_qt.h"

#include <QDir>
#include <QFileInfo>

namespace kelvora {

namespace {

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// The nine characters no file system of ours accepts in a name.
bool isForbiddenInName(char32_t c)
{
    switch (c) {
    case U'\\':
    case U'/':
    case U':':
    case U'*':
    case U'?':
    case U'"':
    case U'<':
    case U'>':
    case U'|': return true;
    default: return false;
    }
}

} // namespace

QString cleanAbsolutePath(const QString& path)
{
    if (path.isEmpty())
        return path;
    // Cleaned again after making it absolute, so a leading ".." is resolved too.
    return QDir::cleanPath(QDir(QDir::cleanPath(path)).absolutePath());
}

QString cleanAbsolutePath(const std::string& utf8Path)
{
    return cleanAbsolutePath(QString::fromStdString(utf8Path));
}

QString toNativeAbsolutePath(const QString& path)
{
    return QDir::toNativeSeparators(cleanAbsolutePath(path));
}

QString toNativeAbsolutePath(const std::string& utf8Path)
{
    return toNativeAbsolutePath(QString::fromStdString(utf8Path));
}

QString toNativeAbsolutePath(const std::filesystem::path& path)
{
    return toNativeAbsolutePath(QString::fromStdString(path.string()));
}

QString fileNameOf(const std::string& utf8Path)
{
    return QFileInfo(cleanAbsolutePath(utf8Path)).fileName();
}

QString directoryOf(const QString& path)
{
    const QFileInfo info(path);
    return toNativeAbsolutePath(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

void appendPathSeparator(QString& path)
{
    if (!path.isEmpty() && !isSeparator(path.back()))
        path += QDir::separator();
}

void completeFileName(QString& path, const QString& baseFolder)
{
    if (path.contains(u'/') || path.contains(u'\\'))
        return;
    if (baseFolder.isEmpty()) {
        path = QFileInfo(path).absoluteFilePath();
        return;
    }
    const bool baseEnds = isSeparator(baseFolder.back()) || baseFolder.back() == u':';
    const bool nameStarts = !path.isEmpty() && isSeparator(path.front());
    path = baseFolder + (baseEnds || nameStarts ? QString() : QString(QDir::separator())) + path;
}

void completeFileName(QString& path, const std::filesystem::path& baseFolder)
{
    completeFileName(path, QString::fromStdString(baseFolder.string()));
}

void sanitizeFileName(QString& name)
{
    QString result;
    result.reserve(name.size());
    // By code point, so that non-characters above U+FFFF (surrogate pairs) are caught.
    for (const char32_t c : name.toUcs4()) {
        if (isForbiddenInName(c))
            result += u'_';
        else
            result += QString::fromUcs4(&c, 1);
    }
    result = result.trimmed();
    result.replace(u' ', u'_');
    QString cleaned;
    cleaned.reserve(result.size());
    for (const char32_t c : result.toUcs4()) {
        if (c < 32 || QChar::isNonCharacter(c))
            cleaned += u'_';
        else
            cleaned += QString::fromUcs4(&c, 1);
    }
    replaceRepeatedly(cleaned, QStringLiteral("__"), QStringLiteral("_"));
    name = cleaned;
}

void removeExtension(QString& name, const QString& extension)
{
    if (extension.isEmpty()) {
        const auto point = name.indexOf(u'.');
        if (point >= 0)
            name.truncate(point);
        return;
    }
    const QString suffix = extension.startsWith(u'.') ? extension : QStringLiteral(".") + extension;
    while (name.endsWith(suffix, Qt::CaseInsensitive))
        name.chop(suffix.size());
}

void cleanBaseName(QString& name, bool removeExt, const QString& extension)
{
    qsizetype length = -1;
    while (length != name.size()) {
        length = name.size();
        trimChars(name, QStringLiteral(" ."));
        if (removeExt)
            removeExtension(name, extension);
    }
    sanitizeFileName(name);
}

} // namespace kelvora
