// Files before 7.0 named the bitmap file and its placement in every bitmap operation's
// section. Only one bitmap and one placement per part survive the conversion; what had to be
// dropped is reported.

#include "projectfile/project_file_reader.h"

#include "foundation/settings/isettings.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/part/part.h"
#include "projectfile/bitmap_settings_section.h"
#include "projectfile/section_read_state.h"

namespace kelvora {

int ProjectFileReader::readOlderBitmapFileName(IProgress& progress, BitmapOperation& operation)
{
    ISettings& store = *m_state.settings;
    SectionReadState& state = m_state.sections;
    Part& part = *operation.part();
    int result = 0;
    bool skip = false;
    const std::string name = store.getString("BitmapFileName", std::string());
    if (!name.empty() && name != "<none>") {
        if (m_state.olderBitmapFileName.empty()) {
            m_state.olderBitmapFileName = name;
            loadBitmapFile(progress, name);
        } else if (name != m_state.olderBitmapFileName) {
            result |= report::SeveralBitmapFiles;
            skip = true;
        }
    }
    if (!skip && !state.olderBitmapSettingsDiffer) {
        if (!state.olderBitmapSettingsTaken) {
            readBitmapSettings(store, state, part, part.bitmapSettings(), BitmapKeys::Older, &operation);
            state.olderBitmapSettingsTaken = true;
        } else {
            BitmapSettings copy(&part);
            copy.assign(part.bitmapSettings());
            // Read as the first one was: from the size method new settings start with.
            copy.setSizeMethod(BitmapSettings::SizeFromFileDpi);
            readBitmapSettings(store, state, part, copy, BitmapKeys::Older, &operation);
            if (!copy.equals(part.bitmapSettings())) {
                state.olderBitmapSettingsDiffer = true;
                result |= report::BitmapSettingsDiffer;
            }
        }
    }
    if (part.useRotationAxis())
        result |= report::BitmapOnRotationAxis;
    return result;
}

} // namespace kelvora
