#pragma once
// A default-project holder for the settings tests that stands in for the project file
// subsystem: it carries every key of the Defaults group.

#include "foundation/settings/settings.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/project/kv_project.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <map>
#include <memory>

namespace kelvora::test {

// Stands in for the project file subsystem: carries every key of the Defaults group.
class CopyingDefaultProject : public DefaultProject {
public:
    // Starts without SkipBackfaces, so that the carry-over's own setting shows.
    CopyingDefaultProject() : m_project(true, nullptr) { m_project.setSkipBackfaces(false); }
    KvProject* project() override { return &m_project; }
    Part* defaultPart() override { return nullptr; }
    int load(ISettings& store, std::string*) override
    {
        return loadFrom(store, ProductVersion::current().toString(), ProductVersion::current());
    }
    int loadFrom(ISettings& store, const std::string& group, const ProductVersion&) override
    {
        QSettings& s = dynamic_cast<Settings&>(store).qsettings();
        s.beginGroup(QString::fromStdString(group + "/Defaults"));
        for (const QString& key : s.allKeys())
            m_values[key] = s.value(key);
        s.endGroup();
        return 0;
    }
    void save(ISettings& store, bool) override
    {
        QSettings& s = dynamic_cast<Settings&>(store).qsettings();
        for (const auto& [key, value] : m_values)
            s.setValue(QStringLiteral("8.1/Defaults/") + key, value);
        lastSkipBackfaces() = m_project.skipBackfaces();
    }
    void prepareOperations() override {}

    static bool& lastSkipBackfaces()
    {
        static bool value = false;
        return value;
    }

private:
    KvProject m_project;
    std::map<QString, QVariant> m_values;
};

inline void clearUserStore()
{
    Settings store;
    store.qsettings().clear();
    store.sync();
}

inline QStringList userStoreKeys()
{
    Settings store;
    return store.qsettings().allKeys();
}

// An empty user store and an application context whose default-project holders copy.
class SettingsContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearUserStore();
        context = std::make_unique<ApplicationContext>();
        context->setDefaultProjectFactory([] { return std::make_unique<CopyingDefaultProject>(); });
    }
    void TearDown() override
    {
        context.reset();
        clearUserStore();
    }

    std::unique_ptr<ApplicationContext> context;
};

} // namespace kelvora::test
