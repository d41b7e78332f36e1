#pragma once
// A fixture for tests on the user settings store: every test starts on an empty store, and
// reloadFromDisk makes the store read its file again, so values come back as text the way
// they do after a restart.

#include "foundation/settings/settings.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace kelvora::test {

inline void clearUserStore()
{
    QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
    raw.clear();
    raw.sync();
}

// Qt keeps a store's values typed in memory while the file is unchanged on disk. A changed
// file size makes the next sync parse the file again.
inline void reloadFromDisk(Settings& store)
{
    store.sync();
    QFile file(store.qsettings().fileName());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\n");
    file.close();
    store.sync();
}

class UserStoreTest : public ::testing::Test {
protected:
    void SetUp() override { clearUserStore(); }
    void TearDown() override { clearUserStore(); }
};

} // namespace kelvora::test
