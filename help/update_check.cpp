/*
 * Fetches a small "Key=Value" page and compares its revision with the running build number. run()
 * does the work and leaves outcome, details and failure text in the members, from which report()
 * chooses the message box. At exit run() calls report() itself; on request the caller does so
 * after the wait cursor is gone. Each run replaces the previous result.
 */
#include "help/update_check.h"

#include "foundation/core/product_version.h"
#include "foundation/settings/user_settings.h"
#include "help/http_get.h"
#include "help/maker_site.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/wait_cursor.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QRegularExpression>

namespace kelvora {

namespace {

// Provides tr() with the context "UpdateCheck" to code that belongs to no QObject class.
struct UpdateCheckText {
    Q_DECLARE_TR_FUNCTIONS(UpdateCheck)
};

// At exit the user is leaving: a slow server must not hold the process for long.
constexpr int kExitTimeoutMs = 5000;
// Longer than at exit, since here the user is waiting for the answer.
constexpr int kRequestTimeoutMs = 15000;
// The page is a few lines; anything much longer is not it.
constexpr qint64 kMaxPageBytes = 16 * 1024;
constexpr qsizetype kMaxVersionLength = 32;

const char* const kAddressKey = "UpdateCheckAddress";

// With a version "2.1 (revision 480)", without one "revision 480".
QString releaseText(const QString& version, int revision)
{
    if (version.isEmpty())
        return UpdateCheckText::tr("revision %1").arg(revision);
    return UpdateCheckText::tr("%1 (revision %2)").arg(version).arg(revision);
}

} // namespace

// A bad "Revision" line rejects the whole page, while a bad "Version" or "Url" is dropped and its
// field stays as it was. When a key is repeated, the last acceptable value counts.
std::optional<UpdateInfo> parseUpdateInfo(const QByteArray& page)
{
    std::optional<UpdateInfo> info;
    UpdateInfo read;
    bool revisionSeen = false;
    static const QRegularExpression versionText(QStringLiteral("^[A-Za-z0-9. -]+$"));
    for (const QByteArray& rawLine : page.split('\n')) {
        // Also takes off the '\r' of a page with Windows line ends.
        const QByteArray line = rawLine.trimmed();
        // The first '=' divides the line, so a "Url" value may contain more of them. Lines without
        // '=' or with nothing before it are passed over.
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QString value = QString::fromUtf8(line.mid(equals + 1).trimmed());
        if (key == "Revision") {
            bool ok = false;
            // Text such as "480x" and numbers too large for an int fail the conversion; zero and
            // negative numbers are refused below.
            const int revision = value.toInt(&ok);
            if (!ok || revision <= 0)
                return std::nullopt;
            read.revision = revision;
            revisionSeen = true;
        } else if (key == "Version") {
            // Shown in a message box: no markup, no control characters, nothing long.
            if (value.size() <= kMaxVersionLength && versionText.match(value).hasMatch())
                read.version = value;
        } else if (key == "Url") {
            const QUrl url(value, QUrl::StrictMode);
            if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty())
                read.downloadPage = url;
        }
    }
    if (revisionSeen)
        info = read;
    return info;
}

// m_ownHttp is declared before m_http, so the object exists when its pointer is taken.
UpdateCheck::UpdateCheck() : m_ownHttp(std::make_unique<NetworkHttpGet>()), m_http(m_ownHttp.get()) {}

// http has to outlive this object, which keeps only its address.
UpdateCheck::UpdateCheck(IHttpGet& http) : m_http(&http) {}

// Defined here because the unique_ptr needs the complete IHttpGet, which the header only declares.
UpdateCheck::~UpdateCheck() = default;

QString UpdateCheck::defaultAddress()
{
    return makerSitePage(QStringLiteral("/updates/kelvora/%1/version.txt")
                             .arg(QString::fromStdString(ProductVersion::current().toString())));
}

// The stored text is not judged here; run() refuses whatever is not a valid https address.
QUrl UpdateCheck::address()
{
    const QString stored = UserSettings(QStringLiteral("Settings")).value(kAddressKey).toString();
    return QUrl(stored.isEmpty() ? defaultAddress() : stored, QUrl::StrictMode);
}

void UpdateCheck::runAtExit()
{
    run(Mode::Exit, nullptr);
}

void UpdateCheck::checkOnRequest(QWidget* parent)
{
    {
        // The inner block destroys the wait cursor before report() opens a box.
        WaitCursor wait;
        run(Mode::Request, parent);
    }
    report(Mode::Request, parent);
}

void UpdateCheck::run(Mode mode, QWidget* parent)
{
    m_info = {};
    m_failure.clear();
    const QUrl url = address();
    // Fails without sending a request.
    if (!url.isValid() || url.scheme() != QLatin1String("https")) {
        m_outcome = Outcome::Failed;
        m_failure = UpdateCheckText::tr("The address %1 is not an https address.").arg(url.toDisplayString());
    } else {
        const HttpReply reply =
            m_http->get(url, mode == Mode::Exit ? kExitTimeoutMs : kRequestTimeoutMs, kMaxPageBytes);
        const std::optional<UpdateInfo> info = reply.ok ? parseUpdateInfo(reply.body) : std::nullopt;
        if (!reply.ok) {
            m_outcome = Outcome::Failed;
            m_failure = reply.error;
        } else if (!info) {
            m_outcome = Outcome::Failed;
            m_failure = UpdateCheckText::tr("The answer holds no revision.");
        } else {
            m_info = *info;
            // For build 480, revision 481 is newer; 480 and 479 both count as up to date.
            m_outcome = m_info.revision > buildNumber() ? Outcome::NewerAvailable : Outcome::UpToDate;
        }
    }
    if (mode == Mode::Exit)
        report(mode, parent);
}

void UpdateCheck::report(Mode mode, QWidget* parent) const
{
    const QString own = releaseText(QString::fromStdString(ProductVersion::current().toString()), buildNumber());
    switch (m_outcome) {
    case Outcome::NewerAvailable: {
        // Both texts go in through one arg() call, so a "%2" inside the first would not be filled
        // with the second.
        const QString text =
            UpdateCheckText::tr("A newer version of Kelvora is available: %1.\nYou are using version %2.")
                .arg(releaseText(m_info.version, m_info.revision), own);
        // Without an accepted download page there is nothing to open, so the box only informs.
        if (m_info.downloadPage.isEmpty()) {
            Messenger::information(parent, text);
        } else if (Messenger::question(
                       parent, text + u'\n' + UpdateCheckText::tr("Open its download page in your web browser?"))) {
            QDesktopServices::openUrl(m_info.downloadPage);
        }
        break;
    }
    case Outcome::UpToDate:
        if (mode == Mode::Request)
            Messenger::information(parent, UpdateCheckText::tr("Kelvora is up to date (version %1).").arg(own));
        break;
    case Outcome::Failed:
        if (mode == Mode::Request)
            Messenger::warning(parent, UpdateCheckText::tr("The update check failed: %1").arg(m_failure));
        break;
    case Outcome::NotRun: break;
    }
}

} // namespace kelvora
