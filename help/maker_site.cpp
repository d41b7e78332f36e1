/*
 * Reads the site address from the user settings, falls back to a built-in one, and derives page
 * addresses and the mail domain from the result.
 */
#include "help/maker_site.h"

#include "foundation/settings/user_settings.h"

#include <QUrl>

namespace kelvora {

namespace {

const char* const kDefaultAddress = "https://www.quillonworks.com";

} // namespace

QString makerSiteKey()
{
    return QStringLiteral("MakerSiteAddress");
}

QString makerSiteAddress()
{
    QString stored = UserSettings(QStringLiteral("Settings")).value(makerSiteKey()).toString().trimmed();
    // Pages bring their own leading '/', so a stored address ending in "//" loses both.
    while (stored.endsWith(u'/'))
        stored.chop(1);
    const QUrl url(stored, QUrl::StrictMode);
    // Only a whole https address: the pages are opened in the browser and fetched by the check.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return QString::fromLatin1(kDefaultAddress);
    return stored;
}

QString makerSitePage(const QString& path)
{
    if (path.startsWith(QLatin1String("https://")))
        return path;
    return makerSiteAddress() + (path.startsWith(u'/') ? path : u'/' + path);
}

QString makerSiteDomain()
{
    QString host = QUrl(makerSiteAddress()).host();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host;
}

} // namespace kelvora
