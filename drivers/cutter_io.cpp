// The cutter driver file: the cutter's keys below the shared driver frame, their defaults
// for missing keys, and the keys older releases wrote.

#include "drivers/cutter.h"

#include "foundation/core/constants.h"
#include "foundation/settings/isettings.h"

#include <algorithm>

namespace kelvora {

namespace {

const std::string mainSection = "Kelvora Cutter";
const std::string namePrefix = "Name_";

// The older MultipleDiameter key held the word True or False.
bool isTrueWord(const std::string& text)
{
    static const std::string word = "true";
    return text.size() == word.size()
           && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                  const char lower = a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a;
                  return lower == b;
              });
}

} // namespace

void Cutter::write(ISettings& settings)
{
    writeFrameStart(settings, mainSection);
    settings.setString("Name", m_name);
    for (const LocalizedName& entry : m_localizedNames)
        settings.setString(namePrefix + entry.first, entry.second);
    settings.setInt("Type", static_cast<int>(m_type));
    settings.setDouble("FreeLength", m_freeLength);
    settings.setDouble("ShaftDiameter", m_shaftDiameter);
    settings.setDouble("SlopeAngle", m_slopeAngle);
    settings.setDouble("FluteLength", m_fluteLength);
    settings.setDouble("FluteDiameter", m_fluteDiameter);
    settings.setDouble("CuttingLength", m_cuttingLength);
    settings.setDouble("TipDiameter", m_tipDiameter);
    settings.setDouble("CuttingAngle", m_cuttingAngle);
    settings.setBool("IsMultipleDiameter", m_isMultipleDiameter);
    settings.setInt("MaximumSpindlespeed", m_maximumSpindlespeed);
    settings.setInt("NumberInMachine", m_numberInMachine);
    settings.setBool("UseAutoSpeeds", m_useAutoSpeeds);
    settings.setDouble("AutoFeedrate", m_autoFeedrate);
    settings.setInt("AutoSpindlespeed", m_autoSpindlespeed);
    settings.setInt("SpecialCutterType", static_cast<int>(m_specialCutterType));
    settings.setDouble("SpecialCutterWidth", m_specialCutterWidth);
    settings.setBool("SpecialCutterSwapYZ", m_specialCutterSwapYZ);
    settings.setDouble("LaserNozzleTotalDiameter", m_laserNozzleTotalDiameter);
    settings.setDouble("LaserNozzleSlopeHeight", m_laserNozzleSlopeHeight);
    settings.setDouble("LaserNozzleTipDiameter", m_laserNozzleTipDiameter);
    settings.endGroup();
}

void Cutter::read(ISettings& settings)
{
    // Supplies the default of every missing key; a special cutter's presets once its kind
    // is known.
    Cutter defaults;

    readFrameStart(settings, mainSection);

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

    m_type = static_cast<CutterType>(settings.getInt("Type", static_cast<int>(defaults.m_type)));
    m_specialCutterType = static_cast<SpecialCutterKind>(
        settings.getInt("SpecialCutterType", static_cast<int>(defaults.m_specialCutterType)));
    if (m_type == CutterType::Special)
        defaults.setDefaults(true, m_specialCutterType);

    m_tipDiameter = readFiniteDouble(settings, "TipDiameter", defaults.m_tipDiameter);
    m_cuttingLength = readFiniteDouble(settings, "CuttingLength", defaults.m_cuttingLength);
    m_freeLength = readFiniteDouble(settings, "FreeLength", defaults.m_freeLength);
    // Older keys count only where the current key is missing.
    m_cuttingAngle = settings.contains("CuttingAngle") ? readFiniteDouble(settings, "CuttingAngle", 0.0)
                                                       : readFiniteDouble(settings, "Angle", defaults.m_cuttingAngle);
    m_fluteDiameter = settings.contains("FluteDiameter")
                          ? readFiniteDouble(settings, "FluteDiameter", 0.0)
                          : readFiniteDouble(settings, "Diameter", defaults.m_fluteDiameter);
    m_isMultipleDiameter = settings.contains("IsMultipleDiameter")
                               ? settings.getBool("IsMultipleDiameter", false)
                               : isTrueWord(settings.getString("MultipleDiameter", "False"));
    m_shaftDiameter = readFiniteDouble(settings, "ShaftDiameter", defaults.m_shaftDiameter);
    m_fluteLength = readFiniteDouble(settings, "FluteLength", defaults.m_fluteLength);
    if (!m_isMultipleDiameter) {
        m_fluteDiameter = m_shaftDiameter;
        m_fluteLength = m_freeLength;
    }

    m_slopeAngle = readFiniteDouble(settings, "SlopeAngle", defaults.m_slopeAngle);
    m_useAutoSpeeds = settings.getBool("UseAutoSpeeds", defaults.m_useAutoSpeeds);
    m_autoFeedrate = readFiniteDouble(settings, "AutoFeedrate", defaults.m_autoFeedrate);
    m_autoSpindlespeed = settings.getInt("AutoSpindlespeed", defaults.m_autoSpindlespeed);
    m_maximumSpindlespeed = settings.getInt("MaximumSpindlespeed", defaults.m_maximumSpindlespeed);
    m_numberInMachine = settings.getInt("NumberInMachine", defaults.m_numberInMachine);

    m_specialCutterType = static_cast<SpecialCutterKind>(
        settings.getInt("SpecialCutterType", static_cast<int>(m_specialCutterType)));
    m_specialCutterWidth = readFiniteDouble(settings, "SpecialCutterWidth", defaults.m_specialCutterWidth);
    m_specialCutterSwapYZ = settings.getBool("SpecialCutterSwapYZ", defaults.m_specialCutterSwapYZ);
    m_laserNozzleTotalDiameter = readFiniteDouble(settings, "LaserNozzleTotalDiameter", defaults.m_laserNozzleTotalDiameter);
    m_laserNozzleSlopeHeight = readFiniteDouble(settings, "LaserNozzleSlopeHeight", defaults.m_laserNozzleSlopeHeight);
    m_laserNozzleTipDiameter = readFiniteDouble(settings, "LaserNozzleTipDiameter", defaults.m_laserNozzleTipDiameter);

    m_modified = false;
    settings.endGroup();
}

} // namespace kelvora
