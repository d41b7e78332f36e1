// The cutter driver file: the cutter's keys below the shared driver frame, their defaults
// for missing keys, and the keys older releases wrote.

#include "drivers/cutter.h"
#include "drivers/driver_file_options.h"

#include "foundation/core/constants.h"
#include "foundation/settings/isettings.h"
#include "foundation/settings/stored_keys.h"

#include <algorithm>

namespace kelvora {

namespace {

const std::string cutterMainSection = "Kelvora Cutter";
const std::string namePrefix = "Name_";

// The older MultipleDiameter key held the word True or False.
bool isTrueWord(const std::string& text)
{
    static const std::string word = "true";
    return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
               const char lower = a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a;
               return lower == b;
           });
}

} // namespace

// The cutter's keys after its names, in written order.
const StoredKeys<Cutter>& Cutter::storedKeys()
{
    using Int = FieldAccess<Cutter, std::int32_t>;
    static const StoredKeys<Cutter> keys = {
        {"Type", Int{[](const Cutter& c) { return static_cast<std::int32_t>(c.m_type); },
                     [](Cutter& c, std::int32_t v) { c.m_type = static_cast<CutterType>(v); }}},
        {"FreeLength", &Cutter::m_freeLength},
        {"ShaftDiameter", &Cutter::m_shaftDiameter},
        {"SlopeAngle", &Cutter::m_slopeAngle},
        {"FluteLength", &Cutter::m_fluteLength},
        StoredKey<Cutter>("FluteDiameter", &Cutter::m_fluteDiameter).orOlder("Diameter"),
        {"CuttingLength", &Cutter::m_cuttingLength},
        {"TipDiameter", &Cutter::m_tipDiameter},
        StoredKey<Cutter>("CuttingAngle", &Cutter::m_cuttingAngle).orOlder("Angle"),
        {"IsMultipleDiameter", &Cutter::m_isMultipleDiameter},
        {"MaximumSpindlespeed", &Cutter::m_maximumSpindlespeed},
        {"NumberInMachine", &Cutter::m_numberInMachine},
        {"UseAutoSpeeds", &Cutter::m_useAutoSpeeds},
        {"AutoFeedrate", &Cutter::m_autoFeedrate},
        {"AutoSpindlespeed", &Cutter::m_autoSpindlespeed},
        {"SpecialCutterType",
         Int{[](const Cutter& c) { return static_cast<std::int32_t>(c.m_specialCutterType); },
             [](Cutter& c, std::int32_t v) { c.m_specialCutterType = static_cast<SpecialCutterKind>(v); }}},
        {"SpecialCutterWidth", &Cutter::m_specialCutterWidth},
        {"SpecialCutterSwapYZ", &Cutter::m_specialCutterSwapYZ},
        {"LaserNozzleTotalDiameter", &Cutter::m_laserNozzleTotalDiameter},
        {"LaserNozzleSlopeHeight", &Cutter::m_laserNozzleSlopeHeight},
        {"LaserNozzleTipDiameter", &Cutter::m_laserNozzleTipDiameter},
    };
    return keys;
}

void Cutter::write(ISettings& settings)
{
    writeFrameStart(settings, cutterMainSection);
    settings.setString("Name", m_name);
    for (const LocalizedName& entry : m_localizedNames)
        settings.setString(namePrefix + entry.first, entry.second);
    writeStoredKeys(settings, storedKeys(), *this);
    settings.endGroup();
}

void Cutter::read(ISettings& settings)
{
    readFrameStart(settings, cutterMainSection);

    std::string name = settings.getString("Name", "");
    for (std::string_view code : languageCodes) {
        const std::string key = namePrefix + std::string(code);
        std::string localized = settings.getString(key, "");
        if (!localized.empty())
            m_localizedNames.emplace_back(std::string(code), std::move(localized));
    }
    if (name.empty())
        name = settings.getString(namePrefix + "en", "");
    m_name = std::move(name);
    std::stable_sort(m_localizedNames.begin(), m_localizedNames.end(),
                     [](const LocalizedName& a, const LocalizedName& b) { return a.first < b.first; });

    // A new cutter supplies the default of every missing key; a special cutter's missing
    // keys take the presets of its kind, known only once the kind is read.
    Cutter defaults;
    readStoredKeys(settings, storedKeys(), *this, defaults, driverFileOptions);
    if (m_type == CutterType::Special) {
        defaults.setDefaults(true, m_specialCutterType);
        readStoredKeys(settings, storedKeys(), *this, defaults, driverFileOptions);
    }
    // Releases before the key wrote the word True or False under another name.
    if (!settings.contains(storedKeyOf(storedKeys(), &Cutter::m_isMultipleDiameter).key))
        m_isMultipleDiameter = isTrueWord(settings.getString("MultipleDiameter", "False"));
    if (!m_isMultipleDiameter) {
        m_fluteDiameter = m_shaftDiameter;
        m_fluteLength = m_freeLength;
    }

    m_modified = false;
    settings.endGroup();
}

} // namespace kelvora
