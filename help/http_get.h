#pragma once
// One HTTP(S) GET, answered synchronously: the update check's only way to the network. The
// program uses Qt's network access; tests answer through a fake and never reach a network.

#include <QByteArray>
#include <QString>

class QUrl;

namespace kelvora {

struct HttpReply {
    bool ok = false; // a complete answer with status 200
    int status = 0;  // the HTTP status; 0 when none arrived
    QByteArray body; // at most the asked-for number of bytes
    QString error;   // why it failed, for the user; empty when ok
};

class IHttpGet {
public:
    virtual ~IHttpGet() = default;
    // Returns when the answer arrived, the request failed, or timeoutMs passed (without any
    // transfer in between, or in all). An answer longer than maxBytes fails.
    virtual HttpReply get(const QUrl& url, int timeoutMs, qint64 maxBytes) = 0;
};

// QNetworkAccessManager in a local event loop; redirects only to equally safe addresses
// (never from https to http). Needs the application object.
class NetworkHttpGet final : public IHttpGet {
public:
    HttpReply get(const QUrl& url, int timeoutMs, qint64 maxBytes) override;
};

} // namespace kelvora
