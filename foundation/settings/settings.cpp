/*
 * Reads and writes typed values in the user's native QSettings store, filed under the organization
 * and product names. Keys are relative to the groups open at the time, so a beginGroup without its
 * endGroup shifts the place of all later reads and writes. A key counts as present when reading it
 * gives a valid QVariant; the required read and the removal of keys rest on that test. Comments
 * are a run of numbered keys that starts at 0 and ends at the first missing number.
 */
#include "foundation/settings/settings.h"

#include "foundation/core/product_version.h"
#include "foundation/settings/user_settings.h"

#include <stdexcept>

namespace kelvora {

namespace {

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string numbered(const std::string& prefix, std::size_t i)
{
    return prefix + std::to_string(i);
}

} // namespace

Settings::Settings()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, q(organizationName()), q(productName()))
{
}

Settings::~Settings() = default;

QVariant Settings::value(const std::string& key) const
{
    return m_settings.value(q(key));
}

void Settings::beginGroup(const std::string& name)
{
    m_settings.beginGroup(q(name));
}

void Settings::remove(const std::string& keyOrGroup)
{
    m_settings.remove(q(keyOrGroup));
}

void Settings::endGroup()
{
    m_settings.endGroup();
}

std::string Settings::group() const
{
    return m_settings.group().toStdString();
}

bool Settings::contains(const std::string& key) const
{
    return value(key).isValid();
}

std::string Settings::getString(const std::string& key, const std::string& def, bool chunked)
{
    // A missing key and a stored empty string both arrive here as empty text. Either one leads to
    // the chunked form when chunked is set, and otherwise to def.
    const std::string text = value(key).toString().toStdString();
    if (!text.empty())
        return text;
    return chunked ? getChunkedString(key, def) : def;
}

std::string Settings::getRawString(const std::string& key, const std::string& def)
{
    const std::string text = value(key).toString().toStdString();
    return text.empty() ? def : text;
}

std::string Settings::getRequiredString(const std::string& key)
{
    // Only a missing key throws. A stored empty string is returned as it is, unlike in getString.
    const QVariant v = value(key);
    if (!v.isValid())
        throw std::runtime_error("Value '" + key + "' not found");
    return v.toString().toStdString();
}

// After a reload the native store hands every value back as text, so the typed reads
// convert through QVariant, which parses text with '.' whatever the locale.
int Settings::getInt(const std::string& key, const int& def)
{
    // The default stands in for a missing key only; a stored "abc" gives 0, not def.
    return m_settings.value(q(key), QVariant(def)).toInt();
}

std::uint64_t Settings::getUInt64(const std::string& key, const std::uint64_t& def)
{
    // The cast picks one QVariant constructor: where std::uint64_t is unsigned long, QVariant has
    // no exact match and the call would be ambiguous.
    return m_settings.value(q(key), QVariant(static_cast<qulonglong>(def))).toULongLong();
}

double Settings::getDouble(const std::string& key, const double& def)
{
    return m_settings.value(q(key), QVariant(def)).toDouble();
}

float Settings::getFloat(const std::string& key, const float& def)
{
    return m_settings.value(q(key), QVariant(def)).toFloat();
}

bool Settings::getBool(const std::string& key, const bool& def)
{
    return m_settings.value(q(key), QVariant(def)).toBool();
}

std::uint8_t Settings::getByte(const std::string& key, const std::uint8_t& def)
{
    return static_cast<std::uint8_t>(m_settings.value(q(key), QVariant(static_cast<int>(def))).toInt());
}

void Settings::getComments(std::vector<std::string>& out)
{
    // The first gap ends the list: with Comment0 and Comment2 stored, only Comment0 is read. An
    // empty comment does not end it, because contains looks at validity and not at the text.
    for (std::size_t i = 0;; ++i) {
        const std::string key = numbered("Comment", i);
        if (!contains(key))
            break;
        out.push_back(getString(key, ""));
    }
}

void Settings::getAllComments(std::vector<std::string>& out)
{
    getComments(out);
}

void Settings::setByte(const std::string& key, const std::uint8_t& value)
{
    m_settings.setValue(q(key), static_cast<int>(value));
}

void Settings::setBool(const std::string& key, const bool& value)
{
    m_settings.setValue(q(key), value);
}

void Settings::setUInt64(const std::string& key, const std::uint64_t& value)
{
    m_settings.setValue(q(key), static_cast<qulonglong>(value));
}

void Settings::setInt(const std::string& key, const std::int32_t& value)
{
    m_settings.setValue(q(key), value);
}

void Settings::setFloat(const std::string& key, const float& value)
{
    m_settings.setValue(q(key), value);
}

void Settings::setDouble(const std::string& key, const double& value)
{
    m_settings.setValue(q(key), value);
}

void Settings::setDoubleCompact(const std::string& key, const double& value)
{
    m_settings.setValue(q(key), value);
}

void Settings::setString(const std::string& key, const std::string& value, bool forceChunks, std::int32_t chunkLength)
{
    if (needsChunks(value, forceChunks, chunkLength))
        setChunkedString(key, value, chunkLength);
    else
        setRawString(key, value);
}

void Settings::setRawString(const std::string& key, const std::string& value)
{
    m_settings.setValue(q(key), q(value));
}

void Settings::removeNumberedFrom(const std::string& prefix, std::size_t first)
{
    // The removal itself is the loop condition, so it runs until a number is missing. With
    // Comment0 to Comment3 stored and first = 2, it removes Comment2 and Comment3 and stops at
    // Comment4.
    for (std::size_t i = first; removeIfPresent(numbered(prefix, i)); ++i) {}
}

void Settings::setComments(const std::vector<std::string>& comments)
{
    for (std::size_t i = 0; i < comments.size(); ++i)
        setString(numbered("Comment", i), comments[i], false, defaultChunkLength);
    // Without this, a shorter list would leave the tail of the longer one before it, and
    // getComments would read both as one list.
    removeNumberedFrom("Comment", comments.size());
}

void Settings::setNotes(const std::vector<std::string>& notes)
{
    // The base class handles the notes themselves; this override adds the removal of numbers from
    // notes.size() upwards.
    ISettings::setNotes(notes);
    removeNumberedFrom("Note", notes.size());
}

bool Settings::removeIfPresent(const std::string& key)
{
    // The result must tell whether the key was there, since removeNumberedFrom ends its loop on
    // false.
    if (!contains(key))
        return false;
    m_settings.remove(q(key));
    return true;
}

void Settings::sync()
{
    m_settings.sync();
}

void Settings::copyGroupTo(QSettings& target)
{
    // The keys are relative to the open group and carry their subgroups, as in
    // "Colors/Background", so they land below whatever group the target has open. Keys that only
    // the target has stay.
    const QStringList keys = m_settings.allKeys();
    for (const QString& key : keys)
        target.setValue(key, m_settings.value(key));
}

bool Settings::copyToSystemStore()
{
    // This nests inside any group already open, so the caller must be at the top level for the
    // version group to be found.
    m_settings.beginGroup(currentSettingsVersionGroup());
    bool ok = false;
    {
        SystemSettings system;
        for (const char* group : {"Defaults", "Preferences"}) {
            // Both stores open the same group before the copy and close it after, which keeps the
            // relative key paths equal on both sides.
            m_settings.beginGroup(group);
            system.beginGroup(group);
            copyGroupTo(system);
            system.endGroup();
            m_settings.endGroup();
        }
        m_settings.beginGroup("UserInitSettings");
        system.beginGroup("UserInitSettings");
        system.setValue("SettingsDate", m_settings.value("SettingsDate", 0));
        system.endGroup();
        m_settings.endGroup();
        // QSettings buffers its writes, so a failure to write shows in status() only after the
        // sync.
        system.sync();
        ok = system.status() == QSettings::NoError;
    }
    m_settings.endGroup();
    return ok;
}

} // namespace kelvora
