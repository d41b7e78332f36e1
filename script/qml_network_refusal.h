#pragma once
// A custom wizard's pages reach files only through the object model's commands: the QML
// engine gets a network access manager that refuses every request (remote imports, images
// and XMLHttpRequest alike). Local QML files and resources load without it.

#include <QQmlNetworkAccessManagerFactory>

namespace kvscript {

class RefusingNetworkAccessFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override;
};

} // namespace kvscript
