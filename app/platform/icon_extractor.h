#pragma once
// The icon of a program or any other file, for the send actions when the NC output goes to
// an external program. The desktop's icon theme names the icon by the file's type; Qt's file
// icon provider stands in where the theme has none.

#include <QList>
#include <QPixmap>
#include <QString>

namespace kelvora {

class IconExtractor {
public:
    IconExtractor() = default;
    virtual ~IconExtractor() = default;

    // Each call starts afresh; true when an icon was found for the file. A file that does not
    // exist has none.
    bool extract(const QString& path);
    // Null when the last extract found nothing.
    QPixmap* firstIcon();

    // "000_96x96": the position with three digits, then the pixmap's size.
    QString iconName(int index) const { return m_icons.value(index).name; }
    int iconCount() const { return int(m_icons.size()); }

private:
    struct Entry {
        QString name;
        QPixmap pixmap;
    };
    bool addIcon(const QPixmap& pixmap);

    QString m_filePath;
    QList<Entry> m_icons;
};

} // namespace kelvora
