/*
 * Gives the QML engine access managers that pass qrc requests through and turn every other one
 * into a request that fails.
 */
#include "script/qml_network_refusal.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace kvscript {

namespace {

class RefusingAccessManager : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        // Compiled-in resources need no outside access, so they load normally.
        if (request.url().scheme() == QLatin1String("qrc"))
            return QNetworkAccessManager::createRequest(op, request, data);
        // A scheme no backend knows: the reply ends at once with ProtocolUnknownError.
        QNetworkRequest refused(request);
        // Still handing back a reply object keeps callers working, as they expect one.
        refused.setUrl(QUrl(QStringLiteral("refused:")));
        return QNetworkAccessManager::createRequest(op, refused, data);
    }
};

} // namespace

QNetworkAccessManager* RefusingNetworkAccessFactory::create(QObject* parent)
{
    // The parent owns the manager.
    return new RefusingAccessManager(parent);
}

} // namespace kvscript
