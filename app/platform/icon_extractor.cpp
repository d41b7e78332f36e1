#include "app/platform/icon_extractor.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace kelvora {

namespace {

// The large icon's size of the send actions' source picture; they scale it to 128.
constexpr int kSourceIconPx = 96;

// The theme's icon for the file's type: its own name first, then its generic one.
QIcon themeIcon(const QFileInfo& file)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    return icon;
}

} // namespace

bool IconExtractor::extract(const QString& path)
{
    m_filePath = path;
    m_icons.clear();
    const QFileInfo file(path);
    if (!file.exists())
        return false;
    QIcon icon = themeIcon(file);
    if (icon.isNull())
        icon = QFileIconProvider().icon(file);
    return !icon.isNull() && addIcon(icon.pixmap(kSourceIconPx, kSourceIconPx));
}

bool IconExtractor::addIcon(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return false;
    const QString name = QStringLiteral("%1_%2x%3")
                             .arg(m_icons.size(), 3, 10, QLatin1Char('0'))
                             .arg(pixmap.width())
                             .arg(pixmap.height());
    m_icons.append({name, pixmap});
    return true;
}

QPixmap* IconExtractor::firstIcon()
{
    return m_icons.isEmpty() ? nullptr : &m_icons.first().pixmap;
}

} // namespace kelvora
