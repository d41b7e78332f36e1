#pragma once
// The common base of the three driver kinds (cutter, milling machine, postprocessor): name,
// file comment lines, modified flag and the release that wrote the driver's file. Also the
// shared frame of the driver files (comment header, main section, Version key).

#include "foundation/core/product_version.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

class ISettings;

class ToolBase {
public:
    // The line that opens and closes the comment header of a driver file (without its ';').
    static const std::string& commentSeparator();

    virtual ~ToolBase();
    ToolBase(const ToolBase&) = delete;
    ToolBase& operator=(const ToolBase&) = delete;

    virtual std::string getName() const;
    // The name shown to the user; cutters may have one per interface language.
    virtual std::string getDisplayName() const;
    // Copies the name, the comment lines and the kind's own fields, never the version or
    // the modified flag, and marks this driver modified. Throws std::bad_cast when other is
    // of another kind.
    virtual void copyFrom(const ToolBase& other) = 0;
    // Stores the name and marks the driver modified when it differs byte for byte. Does not
    // check uniqueness: the library makes names unique first.
    virtual void setName(std::string name);
    // Appends the four-line creation header. The kinds pass their own kind word, so callers
    // pass an empty text. Does not mark the driver modified.
    virtual void addCreationComment(std::string kind);
    // Appends " Copied: <date> from <sourceName>" inside the header block, before its
    // closing separator when there is one. Does not mark the driver modified.
    virtual void addCopyComment(const std::string& sourceName, std::string kind);
    // Writes the whole driver file through the store.
    virtual void write(ISettings& settings) = 0;

    const ProductVersion& getVersion() const { return m_version; }
    const std::vector<std::string>& getCommentLines() const { return m_commentLines; }
    // Replaces the comment lines and marks the driver modified when the list differs.
    void setCommentLines(const std::vector<std::string>& lines);

    bool isModified() const { return m_modified; }
    void setModified() { m_modified = true; }
    void clearModified() { m_modified = false; }

protected:
    ToolBase();

    // Frame of a driver file: the comment lines as file comments, then the main section is
    // entered and Version is written as the current release, whatever m_version holds.
    void writeFrameStart(ISettings& settings, const std::string& mainSection) const;
    // Appends every comment of the file to the comment lines, enters the main section
    // (matched ignoring ASCII case) and parses its Version. Throws std::runtime_error
    // "Value 'Version' not found" when the section or the key is missing; a Version text
    // that does not parse leaves m_version as it was.
    void readFrameStart(ISettings& settings, const std::string& mainSection);

    std::string m_name;
    std::vector<std::string> m_commentLines;
    bool m_modified = false;
    ProductVersion m_version;
};

} // namespace kelvora
