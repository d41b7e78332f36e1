/*
 * Turns Qt's asynchronous download into one blocking call. The request is started, a local event
 * loop runs until the reply has finished, and the outcome is then sorted into one HttpReply. An
 * overlong body and an expired deadline both abort the reply, which makes it finish and so leaves
 * the loop the same way as a normal end.
 */
#include "help/http_get.h"

#include "foundation/core/product_version.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace kelvora {

HttpReply NetworkHttpGet::get(const QUrl& url, int timeoutMs, qint64 maxBytes)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QString::fromStdString(productName() + '/' + ProductVersion::current().toString()));
    // A stalled transfer ends after timeoutMs without data; the timer below bounds the whole.
    request.setTransferTimeout(timeoutMs);

    HttpReply result;
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    bool tooLong = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        // Asks for one byte past the limit as proof of an overlong answer: with maxBytes 16384 and
        // 16000 bytes held, up to 385 are read, and 16385 in all is too long.
        result.body += reply->read(maxBytes + 1 - result.body.size());
        if (result.body.size() > maxBytes) {
            tooLong = true;
            reply->abort();
        }
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline.start(timeoutMs);
    // User input waits until the loop ends, so no click can start something else in the middle of
    // the call.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    if (!tooLong && reply->error() == QNetworkReply::NoError)
        result.body += reply->read(maxBytes + 1 - result.body.size());
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested before the reply's error, because abort() sets an error too and its text would hide
    // the real reason.
    if (tooLong || result.body.size() > maxBytes) {
        result.error = QStringLiteral("answer longer than %1 bytes").arg(maxBytes);
        result.body.clear();
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else if (result.status != 200) {
        result.error = QStringLiteral("HTTP status %1").arg(result.status);
    } else {
        result.ok = true;
    }
    // The reply is the manager's child and goes with it.
    return result;
}

} // namespace kelvora
