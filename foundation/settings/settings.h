#pragma once
// The settings store on the user's Qt settings store (an INI file under the user's config
// folder on Linux). Preferences, the default project and the settings transfer read and
// write through it; groups nest, and comments and notes are numbered keys.

#include "foundation/settings/isettings.h"

#include <QSettings>

namespace kelvora {

class Settings : public ISettings {
public:
    Settings();
    ~Settings() override;
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    void beginGroup(const std::string& name) override;
    void remove(const std::string& keyOrGroup) override;
    void endGroup() override;
    std::string group() const override;
    bool contains(const std::string& key) const override;

    // A stored empty string reads as missing.
    std::string getString(const std::string& key, const std::string& def, bool chunked = false) override;
    std::string getRequiredString(const std::string& key) override;
    // Typed reads yield 0 (false) for a stored value that does not convert, never throw.
    int getInt(const std::string& key, const int& def) override;
    std::uint64_t getUInt64(const std::string& key, const std::uint64_t& def) override;
    double getDouble(const std::string& key, const double& def) override;
    float getFloat(const std::string& key, const float& def) override;
    bool getBool(const std::string& key, const bool& def) override;
    std::uint8_t getByte(const std::string& key, const std::uint8_t& def) override;
    void getComments(std::vector<std::string>& out) override;
    void getAllComments(std::vector<std::string>& out) override;

    void setByte(const std::string& key, const std::uint8_t& value) override;
    void setBool(const std::string& key, const bool& value) override;
    void setUInt64(const std::string& key, const std::uint64_t& value) override;
    void setInt(const std::string& key, const std::int32_t& value) override;
    void setFloat(const std::string& key, const float& value) override;
    void setDouble(const std::string& key, const double& value) override;
    void setString(const std::string& key, const std::string& value, bool forceChunks = false,
                   std::int32_t chunkLength = defaultChunkLength) override;
    void setDoubleCompact(const std::string& key, const double& value) override;
    void setComments(const std::vector<std::string>& comments) override;
    void setNotes(const std::vector<std::string>& notes) override;
    std::string getRawString(const std::string& key, const std::string& def) override;
    void setRawString(const std::string& key, const std::string& value) override;

    // Removes the key when present; true when it was.
    bool removeIfPresent(const std::string& key);
    void sync();
    // Copies every key of the open group (subgroups included) to the target, types kept.
    void copyGroupTo(QSettings& target);
    // Copies the user's defaults and preferences into the machine-wide store; false when
    // that store cannot be written.
    bool copyToSystemStore();

    QSettings& qsettings() { return m_settings; }

private:
    QVariant value(const std::string& key) const;
    void removeNumberedFrom(const std::string& prefix, std::size_t first);

    QSettings m_settings;
};

} // namespace kelvora
