#pragma once
// A translation built from the committed translation source the way a real one is: every text
// of resources/translations/Kelvora_en.ts gets the translation "[text]", lrelease compiles it
// and QTranslator loads the .qm. A text that shows marked was looked up at run time under the
// context (and source text) the .ts holds; one that shows plain was not.

#include "support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace kelvora::test {

inline QString markedText(const QString& source)
{
    return QLatin1Char('[') + source + QLatin1Char(']');
}

class MarkedTranslation {
public:
    // Installs the translation; a failure to build it fails the running test.
    MarkedTranslation()
    {
        const QString qm = compiledFile();
        if (qm.isEmpty() || !m_translator.load(qm)) {
            ADD_FAILURE() << "the marked translation could not be built: " << error().toStdString();
            return;
        }
        m_installed = QCoreApplication::installTranslator(&m_translator);
    }
    ~MarkedTranslation()
    {
        if (m_installed)
            QCoreApplication::removeTranslator(&m_translator);
    }
    MarkedTranslation(const MarkedTranslation&) = delete;
    MarkedTranslation& operator=(const MarkedTranslation&) = delete;

    bool installed() const { return m_installed; }
    // The compiled translation file, for a test that installs it as a language; empty when it
    // could not be built.
    static QString compiledPath() { return compiledFile(); }

private:
    static QString& error()
    {
        static QString text;
        return text;
    }

    // The .ts rewritten with a marked translation for every message; empty on a read error.
    static QByteArray markedSource(const QString& tsPath)
    {
        QFile file(tsPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArray out;
        QXmlStreamReader in(&file);
        QXmlStreamWriter writer(&out);
        writer.setAutoFormatting(true);
        QString source;
        while (!in.atEnd()) {
            in.readNext();
            if (in.isStartElement() && in.name() == QLatin1String("source")) {
                writer.writeCurrentToken(in);
                source = in.readElementText();
                writer.writeCharacters(source);
                writer.writeEndElement();
            } else if (in.isStartElement() && in.name() == QLatin1String("translation")) {
                in.skipCurrentElement();
                writer.writeTextElement(QStringLiteral("translation"), markedText(source));
            } else if (!in.isDTD()) {
                writer.writeCurrentToken(in);
            }
        }
        return in.hasError() ? QByteArray() : out;
    }

    // Built once per process.
    static QString compiledFile()
    {
        static QTemporaryDir folder;
        static const QString qm = [] {
            const QString tsPath = QString::fromStdString(dataPath("../resources/translations/Kelvora_en.ts"));
            const QByteArray marked = markedSource(tsPath);
            if (marked.isEmpty()) {
                error() = QStringLiteral("cannot read ") + tsPath;
                return QString();
            }
            const QString markedTs = folder.filePath(QStringLiteral("Kelvora_marked.ts"));
            QFile out(markedTs);
            if (!out.open(QIODevice::WriteOnly) || out.write(marked) != marked.size())
                return QString();
            out.close();
            // lrelease comes with lupdate (Debian package qt6-l10n-tools).
            QString lrelease = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease");
            if (!QFile::exists(lrelease))
                lrelease = QStandardPaths::findExecutable(QStringLiteral("lrelease"));
            const QString result = folder.filePath(QStringLiteral("Kelvora_marked.qm"));
            QProcess process;
            process.start(lrelease, {QStringLiteral("-silent"), markedTs, QStringLiteral("-qm"), result});
            if (!process.waitForFinished(60000) || process.exitCode() != 0 || !QFile::exists(result)) {
                error() = QStringLiteral("lrelease (") + lrelease + QStringLiteral(") failed: ")
                          + QString::fromLocal8Bit(process.readAllStandardError());
                return QString();
            }
            return result;
        }();
        return qm;
    }

    QTranslator m_translator;
    bool m_installed = false;
};

} // namespace kelvora::test
