#pragma once
// The part's bitmap placement in the part section, and the older form that files before 7.0
// kept in each bitmap operation's section under other key names.

namespace kelvora {

class BitmapOperation;
class BitmapSettings;
class ISettings;
class Part;
struct SectionReadState;

void writeBitmapSettings(ISettings& settings, const Part& part);

enum class BitmapKeys { Current, Older };

// Reads the current section into settings (the part's own record, or a copy the caller
// compares). With the older keys, operation is the bitmap operation whose section is read: it
// becomes the precision-factor operation when the size method is 1, and the panning and
// depths are converted from the translated coordinates older files stored.
void readBitmapSettings(ISettings& store, const SectionReadState& state, const Part& part, BitmapSettings& settings,
                        BitmapKeys keys, BitmapOperation* operation);

} // namespace kelvora
