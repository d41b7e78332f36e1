#pragma once
// The maker's web site: one address, a user setting ("Settings"/"MakerSiteAddress"), from which
// the about box, the update check, the start screen and the help and feedback popup take their
// pages, so that moving the site is one setting and no page is left behind on another host.

#include <QString>

namespace kelvora {

// The stored address without a trailing '/', else "https://www.quillonworks.com".
QString makerSiteAddress();
// A page of the site: path starts with '/'. A full https address (a translation's localised
// page) is kept as it is.
QString makerSitePage(const QString& path);
// The site's host without "www." ("quillonworks.com"): the domain of the maker's mail addresses.
QString makerSiteDomain();
// The settings key of the address.
QString makerSiteKey();

} // namespace kelvora
