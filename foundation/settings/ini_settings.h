#pragma once
// The settings store on an INI text file (driver, project and custom wizard files). The
// whole file is held in memory: read() loads it, the typed operations work on the image,
// write() replaces the file with it.

#include "foundation/core/file.h"
#include "foundation/settings/isettings.h"

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class IniSettings : public ISettings {
public:
    struct Section {
        std::string name;                          // spelled as first met
        std::map<std::string, std::string> values; // lower-cased key -> value
        std::vector<std::string> keyOrder;         // keys as first spelled, in insertion order
        std::vector<std::string> comments;
    };

    explicit IniSettings(const File& file);
    ~IniSettings() override;
    IniSettings(const IniSettings&) = delete;
    IniSettings& operator=(const IniSettings&) = delete;
    IniSettings(IniSettings&&) = default;

    // Loads the file into the store (adding to what it holds). False when nothing exists at
    // the path, or when the file exists but cannot be read or decoded: a caller must then
    // not overwrite it with defaults.
    bool read();
    // Replaces the file with the store as UTF-8 with CR LF line ends. The text goes to a
    // temporary file beside the target first, so a failed write leaves the old file intact.
    // Throws std::ios_base::failure when it cannot be written.
    void write();
    // The file text write() produces.
    std::string toText() const;
    // Parses INI text into the store, as read() does with a file's decoded content.
    void parseText(const std::string& utf8Text);

    // Every section's name as first spelled, in file order.
    std::vector<std::string> sectionNames() const;
    // How many keys the current section holds (0 outside any section).
    std::size_t keyCount() const;

    void beginGroup(const std::string& name) override;
    // Removes a key of the current section (groups are never removed from an INI file).
    void remove(const std::string& keyOrGroup) override;
    void endGroup() override;
    std::string group() const override;
    bool contains(const std::string& key) const override;

    std::string getString(const std::string& key, const std::string& def, bool chunked = false) override;
    std::string getRequiredString(const std::string& key) override;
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
    std::string getRawString(const std::string& key, const std::string& def) override;
    void setRawString(const std::string& key, const std::string& value) override;

private:
    Section* findSection(const std::string& name) const;
    Section* createSection(const std::string& name);
    const std::string* findValue(const std::string& key) const;
    void addEntry(Section& section, const std::string& key, const std::string& value);

    std::vector<std::unique_ptr<Section>> m_sections;
    File m_file;
    std::map<std::string, Section*> m_sectionIndex; // lower-cased name -> section
    std::vector<std::string> m_fileComments;
    std::deque<Section*> m_groupStack;
    Section* m_currentSection = nullptr;
    bool m_createSections = true;
};

// A key, value or comment is one line of the file. Line breaks inside it are stored as
// U+2028 (LF) and U+2029 (CR), which older readers see as ordinary characters, and turned
// back into line breaks on reading.
std::string encodeIniLineBreaks(const std::string& text);
std::string decodeIniLineBreaks(const std::string& text);

} // namespace kelvora
