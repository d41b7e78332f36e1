#pragma once
// The key/value store through which model classes read and write every kind of stored
// configuration (driver and project files, the user settings store). Classes write
// themselves to an ISettings and never know which store is behind it.

#include <cstdint>
#include <string>
#include <vector>

namespace kelvora {

class ISettings {
public:
    static constexpr int defaultChunkLength = 6400;

    virtual ~ISettings() = default;

    virtual void beginGroup(const std::string& name) = 0;
    virtual void remove(const std::string& keyOrGroup) = 0;
    virtual void endGroup() = 0;
    virtual std::string group() const = 0;
    virtual bool contains(const std::string& key) const = 0;

    // A missing key yields getChunkedString(key, def) when chunked is set, else def.
    virtual std::string getString(const std::string& key, const std::string& def, bool chunked = false) = 0;
    // Throws std::runtime_error "Value '<key>' not found" when the key is missing.
    virtual std::string getRequiredString(const std::string& key) = 0;
    // The stored int when it lies between the bounds (inclusive, either order), else def.
    virtual int getIntInRange(const std::string& key, const int& def, const int& bound1, const int& bound2);
    virtual int getInt(const std::string& key, const int& def) = 0;
    virtual std::uint64_t getUInt64(const std::string& key, const std::uint64_t& def) = 0;
    // As getIntInRange; a NaN is never within range.
    virtual double getDoubleInRange(const std::string& key, const double& def, const double& bound1,
                                    const double& bound2);
    virtual double getDouble(const std::string& key, const double& def) = 0;
    virtual float getFloat(const std::string& key, const float& def) = 0;
    virtual bool getBool(const std::string& key, const bool& def) = 0;
    virtual std::uint8_t getByte(const std::string& key, const std::uint8_t& def) = 0;
    virtual void getComments(std::vector<std::string>& out) = 0;
    virtual void getAllComments(std::vector<std::string>& out) = 0;

    virtual void setByte(const std::string& key, const std::uint8_t& value) = 0;
    virtual void setBool(const std::string& key, const bool& value) = 0;
    virtual void setUInt64(const std::string& key, const std::uint64_t& value) = 0;
    virtual void setInt(const std::string& key, const std::int32_t& value) = 0;
    virtual void setFloat(const std::string& key, const float& value) = 0;
    virtual void setDouble(const std::string& key, const double& value) = 0;
    // Values longer than chunkLength bytes (or any value with forceChunks) go through
    // setChunkedString.
    virtual void setString(const std::string& key, const std::string& value, bool forceChunks = false,
                           std::int32_t chunkLength = defaultChunkLength) = 0;
    virtual void setDoubleCompact(const std::string& key, const double& value) = 0;
    virtual void setComments(const std::vector<std::string>& comments) = 0;
    // Writes "Note0", "Note1", ... as quoted values.
    virtual void setNotes(const std::vector<std::string>& notes);
    virtual std::string getRawString(const std::string& key, const std::string& def) = 0;
    virtual void setRawString(const std::string& key, const std::string& value) = 0;

    // Long values: key + "_NumChunks" and the pieces key + "_1" ... key + "_n".
    std::string getChunkedString(const std::string& key, const std::string& def);
    void setChunkedString(const std::string& key, const std::string& value,
                          std::int32_t chunkLength = defaultChunkLength);

    // Quoted values keep leading and trailing white space between two '~'.
    std::string getQuotedString(const std::string& key, const std::string& def);
    bool readQuotedString(const std::string& key, std::string& out);
    void setQuotedString(const std::string& key, const std::string& value);

    // Reads "Note0", "Note1", ... up to the first missing number.
    void getNotes(std::vector<std::string>& out);

protected:
    // The shared rule of both stores: chunk when longer than chunkLength or when forced.
    bool needsChunks(const std::string& value, bool forceChunks, std::int32_t chunkLength) const;
};

// Byte offsets at which setChunkedString cuts a value into pieces of at most chunkLength
// bytes. A cut never splits a UTF-8 character and avoids white space at a piece border
// (the INI store trims values on reading); readers simply join the pieces.
std::vector<std::size_t> chunkBorders(const std::string& value, std::size_t chunkLength);

// Removes one '~' at the start, then one at the end, when present.
std::string unquoteSettingsValue(const std::string& value);

} // namespace kelvora
