#pragma once
// The rows of the NC file list: one per entry of the project's NC program list, the file name
// and its time stamp. The view sorts, so each row keeps its entry's index; the name sorts
// without regard to case and the date by the time stamp, not by its text.

#include "model/project/cnc_program_list.h"

#include <QStandardItem>
#include <QStandardItemModel>

#include <cstdint>
#include <functional>

namespace kelvora {

class KvProject;

class CaseInsensitiveItem final : public QStandardItem {
public:
    using QStandardItem::QStandardItem;
    bool operator<(const QStandardItem& other) const override;
};

// The date column: shows the local date and time, sorts by the seconds behind them.
class TimeStampItem final : public QStandardItem {
public:
    explicit TimeStampItem(std::int64_t seconds);
    std::int64_t seconds() const;
    bool operator<(const QStandardItem& other) const override;
};

class NCProgramListModel final : public QStandardItemModel {
    Q_OBJECT

public:
    static constexpr int kEntryIndexRole = Qt::UserRole + 1;
    static constexpr int kEntryRole = Qt::UserRole + 2;

    explicit NCProgramListModel(QObject* parent = nullptr);

    // Remembers the project (null: no rows) and follows its list's signals.
    void setProject(KvProject* project);
    KvProject* project() const { return m_project; }
    void retranslate();
    int entryIndexOfRow(int row) const;
    CNCProgramEntry* entryOfRow(int row) const;

    // Renames the entry's file: the text becomes a valid file name first, so no rename
    // leaves the file's folder.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Reports a failed rename (code, path); set by the shell.
    std::function<void(int, const QString&)> onRenameError;

public slots:
    void onListChanged();

private:
    void fill();

    KvProject* m_project = nullptr;
    QMetaObject::Connection m_connections[4];
};

} // namespace kelvora

Q_DECLARE_METATYPE(kelvora::CNCProgramEntry*)
