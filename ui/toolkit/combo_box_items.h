#pragma once
// Combo boxes whose entries are project objects or drivers: chains, bitmap operations and the
// drivers of one library. The object is the entry's item data.

#include "ui/toolkit/combo_box.h"

#include <QList>

namespace kelvora {
class Library_ToolBase;
class OperationBase;
class Part;
class ProjectItem;
class ToolBase;
} // namespace kelvora

class OperationChain;

class ComboBoxChain : public ComboBox {
    Q_OBJECT

public:
    explicit ComboBoxChain(QWidget* parent = nullptr);

    // "Chain <number>"; the new entry becomes current. Returns the current index.
    int addChain(OperationChain* chain);
    void setChains(const QList<OperationChain*>& chains);
    // Null outside the entries.
    OperationChain* chainAt(int index) const;
    OperationChain* currentChain() const;
    // The entry now at that index becomes current when the removed one was, or the last entry.
    OperationChain* removeChainAt(int index);
    bool removeChain(OperationChain* chain);
};

class ComboBoxOperation : public ComboBox {
    Q_OBJECT

public:
    explicit ComboBoxOperation(QWidget* parent = nullptr);

    // The name, for other than vector operations with the toolpath distance; becomes current.
    int addOperation(kelvora::OperationBase* operation);
    // The bitmap operations of items (the part's operations when null); with onlyWithBitmap
    // none while the project holds no bitmap.
    void setOperations(kelvora::Part* part, const QList<kelvora::ProjectItem*>* items, bool onlyWithBitmap);
    kelvora::OperationBase* operationAt(int index) const;
    kelvora::OperationBase* currentOperation() const;
    bool setCurrentOperation(kelvora::OperationBase* operation);
};

class ComboBoxToolBase : public ComboBox {
    Q_OBJECT

public:
    explicit ComboBoxToolBase(QWidget* parent = nullptr);

    void setLibrary(kelvora::Library_ToolBase* library);
    kelvora::Library_ToolBase* library() const { return m_library; }
    // By item data, else by the display name.
    void setCurrentTool(kelvora::ToolBase* tool);
    // The current entry's driver; a typed entry without one is looked up by name.
    kelvora::ToolBase* currentTool() const;
    void selectFirstEnabled();
    // Refills from the library after it changed, keeping the driver; no signals meanwhile.
    void reload();

private:
    kelvora::Library_ToolBase* m_library = nullptr;
};
