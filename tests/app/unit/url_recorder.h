#pragma once
// Takes the desktop's "open" of file URLs in a test (QDesktopServices::setUrlHandler) and
// records the paths instead of starting anything.

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace kelvora::test {

class UrlRecorder : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl& url) { opened.append(url.toLocalFile()); }

public:
    QStringList opened;
};

} // namespace kelvora::test
