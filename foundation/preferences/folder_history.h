#pragma once
// The folders a kind of file dialog was used in, oldest first, so the dialog can start in the
// most recent one that still exists. The first entry is the default and is never dropped.

#include <QString>
#include <QStringList>

#include <filesystem>

namespace kelvora {

class FolderHistory {
public:
    FolderHistory() = default;
    // The first entry; kept even when the folder goes away.
    explicit FolderHistory(const QString& first);

    // Appends the folder of path (the path itself when it names a folder) unless it is the
    // current folder already or does not exist. An empty path is ignored.
    void add(const QString& path);
    void add(const std::filesystem::path& path);

    // The most recent folder that still exists, or the first entry. Drops the vanished
    // folders above it, so the history falls back for good.
    QString current();

    const QStringList& entries() const { return m_entries; }

    friend bool operator==(const FolderHistory&, const FolderHistory&) = default;

private:
    QStringList m_entries;
};

} // namespace kelvora
