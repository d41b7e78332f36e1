#pragma once
// A busy cursor for the lifetime of a block; nested guards nest through Qt's override-cursor
// stack, and leaving the block (also by an exception) restores the cursor.

#include <QObject>

class WaitCursor : public QObject {
    Q_OBJECT

public:
    // processEvents: let the cursor show before the busy work starts.
    explicit WaitCursor(bool processEvents = false);
    ~WaitCursor() override;
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
