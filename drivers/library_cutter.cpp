/*
 * Keeps the cutter drivers, makes their localized names distinct and finds cutters by name, type
 * or size. loadFile reads one path and converts an older feed while a conversion postprocessor is
 * set; finishLoad then numbers clashing localized names and sorts. The default lookups try known
 * titles, names and dimensions before falling back to the nearest diameter. The name iteration
 * keeps its position in the library, so two loops running at once would share it.
 */
#include "drivers/library_cutter.h"

#include "drivers/cutter.h"
#include "drivers/file_cutter.h"
#include "drivers/post_processor.h"
#include "foundation/core/product_version.h"
#include "foundation/text/string_utils.h"

#include <cmath>

namespace kelvora {

namespace {

// Cutter files up to this release hold AutoFeedrate in the postprocessor's feed unit.
constexpr ProductVersion lastCutterFeedInPostUnits{7, 1};

constexpr double dimensionTolerance = 1e-6;

struct DefaultCutterNames {
    const char* fileTitle;
    const char* name;
};

// [ball][inch]
const DefaultCutterNames defaultNames[2][2] = {
    {{"Flatr3", "Flat tip, radius 3 = diameter 6 mm"}, {"Ifltr1d8", "Flat tip, radius 1/8 = diameter 1/4 inch"}},
    {{"Ballr3", "Ball nose, radius 3 = diameter 6 mm"}, {"Ibalr1d8", "Ball nose, radius 1/8 = diameter 1/4 inch"}},
};

bool nearlyEqual(double value, double target)
{
    return value == target || std::fabs(value - target) <= dimensionTolerance;
}

CutterType typeOf(bool flat)
{
    return flat ? CutterType::Flat : CutterType::BallNose;
}

} // namespace

Library_Cutter::Library_Cutter() = default;

Library_Cutter::~Library_Cutter() = default;

void Library_Cutter::loadFiles(const std::filesystem::path& folder,
                               const std::vector<std::filesystem::path>& firstFiles)
{
    loadFilesWithSuffix(folder, std::string(), firstFiles);
}

void Library_Cutter::loadFilesWithSuffix(const std::filesystem::path& folder, const std::string& suffix,
                                         const std::vector<std::filesystem::path>& firstFiles)
{
    loadFolder(folder, "ctr" + suffix, firstFiles);
}

void Library_Cutter::loadFilesConverting(const std::filesystem::path& folder,
                                         const std::vector<std::filesystem::path>& firstFiles,
                                         const PostProcessor* postProcessor)
{
    // loadFile receives only a path, so the postprocessor reaches it through this member. It must
    // be null again afterwards, also after an exception, because loadFile converts whenever it is
    // set.
    m_feedConversionPostProcessor = postProcessor;
    try {
        loadFiles(folder, firstFiles);
    } catch (...) {
        m_feedConversionPostProcessor = nullptr;
        throw;
    }
    m_feedConversionPostProcessor = nullptr;
}

bool Library_Cutter::loadFile(const std::string& utf8Path)
{
    auto owned = std::make_unique<Cutter>();
    // The raw pointer is taken before ownership moves into the file entry, and is used again only
    // after loadEntry has succeeded.
    Cutter* cutter = owned.get();
    if (!loadEntry(std::make_unique<File_Cutter>(utf8Path, std::move(owned))))
        return false;
    // The setter marks the cutter modified when the value changes, so the converted feed is
    // written back with the next save.
    if (m_feedConversionPostProcessor && cutter->getVersion() <= lastCutterFeedInPostUnits)
        cutter->setAutoFeedrate(m_feedConversionPostProcessor->feedToMmPerSecond(cutter->getAutoFeedrate()));
    return true;
}

void Library_Cutter::finishLoad()
{
    rebuildNewerDrivers();
    // Numbering goes by list position and comes before the sort: of two cutters sharing a
    // localized name, the one earlier in the list at this point keeps it.
    for (int k = 1; k < count(); ++k)
        makeLocalizedNamesUnique(k);
    sort();
}

int Library_Cutter::indexOfName(const std::string& name, bool ownNameOnly, const ToolBase* exclude) const
{
    if (ownNameOnly)
        return Library_ToolBase::indexOfName(name, true, exclude);
    for (int i = 0; i < count(); ++i) {
        const Cutter* cutter = cutterAt(i);
        if (cutter != exclude && cutter->hasName(name))
            return i;
    }
    return -1;
}

void Library_Cutter::createDefault()
{
    auto cutter = std::make_unique<Cutter>();
    cutter->setModified();
    appendEntry(std::make_unique<File_Cutter>(pathInDirectory(Cutter::defaultFileName()), std::move(cutter)));
}

std::string Library_Cutter::getFileExtension() const
{
    return Cutter::fileExtension();
}

bool Library_Cutter::addTool(std::unique_ptr<Cutter> cutter, const std::string& fileTitle)
{
    return addEntry(std::make_unique<File_Cutter>(pathInDirectory(fileTitle + getFileExtension()), std::move(cutter)));
}

Cutter* Library_Cutter::cutterAt(int index) const
{
    return static_cast<Cutter*>(entryAt(index)->getTool());
}

bool Library_Cutter::isNameBefore(const std::string& name, int k) const
{
    for (int i = 0; i < k; ++i) {
        if (cutterAt(i)->hasName(name))
            return true;
    }
    return false;
}

// Counts upwards until no earlier cutter has the result. If parsing leaves the base "Mill" and the
// number 1, the first try is "Mill [#2]"; if that is taken as well, "Mill [#3]" follows.
void Library_Cutter::numberLocalizedName(std::string& name, int k) const
{
    std::string base = name;
    int number = 1;
    parseNumberedName(base, number, " ");
    do {
        ++number;
        name = base + " [#" + std::to_string(number) + "]";
    } while (isNameBefore(name, k));
}

// Two kinds of clash are resolved: with a name or localized name of an earlier cutter, and with
// the own name of another cutter anywhere in the library.
void Library_Cutter::makeLocalizedNamesUnique(int k)
{
    Cutter* cutter = cutterAt(k);
    for (std::size_t i = 0; i < cutter->getLocalizedNames().size(); ++i) {
        std::string localized = cutter->getLocalizedNames()[i].second;
        const auto takenByOther = [&] {
            // A localized name equal to this cutter's own name is exempt from this test. The
            // lambda reads localized by reference, so each call tests the current text.
            return localized != cutter->getName() && containsName(localized, true, cutter);
        };
        bool taken = takenByOther();
        while (true) {
            if (isNameBefore(localized, k)) {
                numberLocalizedName(localized, k);
                cutter->setLocalizedName(i, localized);
                taken = takenByOther();
            } else if (!taken) {
                break;
            }
            if (!taken)
                break;
            numberName(localized, true);
            cutter->setLocalizedName(i, localized);
            // The new name may still belong to an earlier cutter, so the loop goes round once
            // more; if it does not, the cleared flag ends it.
            taken = false;
        }
    }
}

// ---- Default cutters --------------------------------------------------------------------

bool Library_Cutter::matchesDefaultDimensions(const Cutter& cutter, CutterType type, bool inch, bool strict)
{
    if (cutter.getType() != type || !nearlyEqual(cutter.getFluteDiameter(), inch ? 6.35 : 6.0))
        return false;
    if (!strict)
        return true;
    // The inch defaults are 1/4 inch long, not the 2 and 1 inch that the metric ones suggest.
    return nearlyEqual(cutter.getFreeLength(), inch ? 6.35 : 50.0)
           && nearlyEqual(cutter.getCuttingLength(), inch ? 6.35 : 25.0);
}

// Searches in four passes, from the most specific sign to the weakest: file title, display name,
// all dimensions, then type and flute diameter alone. Titles and names do not suffice by
// themselves: a "Flatr3" whose flute is now 8 mm is refused.
Cutter* Library_Cutter::findDefaultCutter(CutterType type, bool inch) const
{
    const DefaultCutterNames& names = defaultNames[type == CutterType::BallNose ? 1 : 0][inch ? 1 : 0];
    const auto loose = [&](const Cutter* cutter) { return matchesDefaultDimensions(*cutter, type, inch, false); };

    for (int i = 0; i < count(); ++i) {
        if (equalsIgnoreCase(entryAt(i)->getFileTitle(), names.fileTitle)) {
            if (loose(cutterAt(i)))
                return cutterAt(i);
            // Only the first cutter with this title is considered; when its dimensions differ, the
            // search goes on by name.
            break;
        }
    }
    for (int i = 0; i < count(); ++i) {
        if (equalsIgnoreCase(cutterAt(i)->getName(), names.name)) {
            if (loose(cutterAt(i)))
                return cutterAt(i);
            break;
        }
    }
    for (int i = 0; i < count(); ++i) {
        if (matchesDefaultDimensions(*cutterAt(i), type, inch, true))
            return cutterAt(i);
    }
    for (int i = 0; i < count(); ++i) {
        if (loose(cutterAt(i)))
            return cutterAt(i);
    }
    return nullptr;
}

Cutter* Library_Cutter::findDefaultCutter(bool flat, bool inch) const
{
    return findDefaultCutter(typeOf(flat), inch);
}

Cutter* Library_Cutter::findNearestCutter(CutterType type, double diameter) const
{
    // The library's first by name is the answer when nothing fits better.
    Cutter* result = static_cast<Cutter*>(first());
    if (!result)
        return nullptr;
    for (int i = 0; i < count(); ++i) {
        Cutter* cutter = cutterAt(i);
        if (cutter->isSpecial())
            continue;
        const bool fits = cutter->getType() == type && !cutter->isShaftWiderThanFlute();
        const bool resultOfType = result->getType() == type;
        // Once the result has the wanted type, only fitting cutters can replace it. Before that,
        // the first fitting one replaces it whatever its diameter.
        if (resultOfType && !fits)
            continue;
        if (!resultOfType && fits) {
            result = cutter;
            continue;
        }
        // A negative sum means the candidate is nearer, with maximum and flute diameter counting
        // equally. For diameter 6, a result of 8 and 8 against a candidate of 6 and 5 gives -2 and
        // -1, so the candidate wins; a tie keeps the current result.
        const double maxDelta =
            std::fabs(cutter->getMaximumDiameter() - diameter) - std::fabs(result->getMaximumDiameter() - diameter);
        const double fluteDelta =
            std::fabs(cutter->getFluteDiameter() - diameter) - std::fabs(result->getFluteDiameter() - diameter);
        if (maxDelta + fluteDelta < 0.0)
            result = cutter;
    }
    return result;
}

Cutter* Library_Cutter::getDefaultCutter(CutterType type, bool inch) const
{
    if (Cutter* cutter = findDefaultCutter(type, inch))
        return cutter;
    // This fallback can return a cutter of another type, so a caller that depends on the type must
    // check it.
    return findNearestCutter(type, inch ? 6.35 : 6.0);
}

Cutter* Library_Cutter::getDefaultCutter(bool flat, bool inch) const
{
    return getDefaultCutter(typeOf(flat), inch);
}

Cutter* Library_Cutter::getDefaultBallCutter(bool inch) const
{
    return getDefaultCutter(CutterType::BallNose, inch);
}

Cutter* Library_Cutter::getDefaultFlatCutter(bool inch) const
{
    return getDefaultCutter(CutterType::Flat, inch);
}

// ---- Name iteration ---------------------------------------------------------------------

std::string Library_Cutter::getFirstCutterName()
{
    if (count() == 0)
        return std::string();
    // Holds the index of the next name to return; 0 means that no iteration has started.
    m_nameIterator = 1;
    return cutterAt(0)->getName();
}

std::string Library_Cutter::getNextCutterName()
{
    // An empty string marks the end or a missing start. The position is a plain index, so sorting
    // or adding cutters between calls can repeat or skip names.
    if (m_nameIterator <= 0 || m_nameIterator >= count())
        return std::string();
    return cutterAt(m_nameIterator++)->getName();
}

std::vector<std::string> Library_Cutter::getAllCutterNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < count(); ++i)
        names.push_back(cutterAt(i)->getName());
    return names;
}

} // namespace kelvora
