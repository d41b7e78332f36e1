#pragma once
// The cutter library: every ".ctr" driver of the user, with unique names and localized
// names, the feed conversion of older cutter files, and the lookup of the default ball-nose
// and flat cutters that new parts, operations and wizards take.

#include "drivers/library_tool_base.h"

namespace kelvora {

class Cutter;
class PostProcessor;
enum class CutterType : int;

class Library_Cutter : public Library_ToolBase {
public:
    Library_Cutter();
    ~Library_Cutter() override;

    void loadFiles(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& firstFiles) override;
    // Loads the files ending in "ctr" + suffix (the migration passes a point and a language
    // name), then numbers localized names taken by earlier cutters and sorts.
    void loadFilesWithSuffix(const std::filesystem::path& folder, const std::string& suffix,
                             const std::vector<std::filesystem::path>& firstFiles);
    // As loadFiles; cutter files of release 7.1 or older hold AutoFeedrate in the feed unit
    // of postProcessor (may be null: no conversion) and are converted to mm/s.
    void loadFilesConverting(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& firstFiles,
                             const PostProcessor* postProcessor);
    bool loadFile(const std::string& utf8Path) override;
    // ownNameOnly false: the first cutter (other than exclude) whose name or a localized name
    // equals name exactly; no case-blind pass.
    int indexOfName(const std::string& name, bool ownNameOnly, const ToolBase* exclude) const override;
    // "nameless-cutter", in the file "nameless-cutter.ctr" of the directory.
    void createDefault() override;
    std::string getFileExtension() const override;

    // Takes the new cutter, writes its file fileTitle + ".ctr" in the directory at once and
    // sorts. False when the file could not be written (see addEntry).
    bool addTool(std::unique_ptr<Cutter> cutter, const std::string& fileTitle);

    // Numbers the localized names of cutter k that an earlier cutter has, or that another
    // cutter has as its own name.
    void makeLocalizedNamesUnique(int k);

    // ---- Default cutters: type BallNose looks for the ball-nose names, any other type for
    // the flat ones; inch (the user's distance unit, passed by the caller) looks for the
    // 1/4 inch cutters. ----
    Cutter* findDefaultCutter(CutterType type, bool inch) const;
    Cutter* findDefaultCutter(bool flat, bool inch) const;
    // Type and flute diameter within 1e-6 of the default's; strict also the free and
    // cutting lengths.
    static bool matchesDefaultDimensions(const Cutter& cutter, CutterType type, bool inch, bool strict);
    // Of the non-special cutters, the one of that type (shaft not wider than the flute)
    // nearest to the diameter; starts from the library's first (by display name), which is
    // returned when nothing fits better (null for an empty library).
    Cutter* findNearestCutter(CutterType type, double diameter) const;
    // findDefaultCutter, else findNearestCutter with 6 mm or 6.35 mm (1/4 inch).
    Cutter* getDefaultCutter(CutterType type, bool inch) const;
    Cutter* getDefaultCutter(bool flat, bool inch) const;
    Cutter* getDefaultBallCutter(bool inch) const;
    Cutter* getDefaultFlatCutter(bool inch) const;

    // ---- Name iteration for the scripts ----
    std::string getFirstCutterName();
    std::string getNextCutterName();
    std::vector<std::string> getAllCutterNames() const;

    Cutter* cutterAt(int index) const;

protected:
    void finishLoad() override;

private:
    // Numbers L until no cutter before k has it as a name or localized name.
    void numberLocalizedName(std::string& name, int k) const;
    bool isNameBefore(const std::string& name, int k) const;

    int m_nameIterator = 0;
    const PostProcessor* m_feedConversionPostProcessor = nullptr;
};

} // namespace kelvora
