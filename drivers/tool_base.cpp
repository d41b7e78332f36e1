/*
 * Keeps the state common to drivers: name, comment header, version and modified flag. A new driver
 * starts at the current release and may get a creation header, into which copy lines are later
 * inserted. Writing and reading share one frame, comments first and then the main section with its
 * Version, so a driver kind handles its own fields after the frame call, with that section still
 * entered.
 */
#include "drivers/tool_base.h"

#include "foundation/core/date_time_text.h"
#include "foundation/settings/isettings.h"

#include <cmath>
#include <stdexcept>

namespace kelvora {

const std::string& ToolBase::commentSeparator()
{
    static const std::string separator = " " + std::string(67, '-');
    return separator;
}

ToolBase::ToolBase() : m_version(ProductVersion::current()) {}

ToolBase::~ToolBase() = default;

std::string ToolBase::getName() const
{
    return m_name;
}

std::string ToolBase::getDisplayName() const
{
    return m_name;
}

void ToolBase::setName(std::string name)
{
    // An equal name returns early, so storing the same name again leaves the modified flag as it
    // was.
    if (name == m_name)
        return;
    m_name = std::move(name);
    m_modified = true;
}

void ToolBase::addCreationComment(std::string kind)
{
    m_commentLines.push_back(commentSeparator());
    m_commentLines.push_back(" " + kind + " definition file for the Kelvora software.");
    m_commentLines.push_back(" Created: " + currentDateText());
    // This closing separator must stay the last line, because addCopyComment recognises the header
    // block by it.
    m_commentLines.push_back(commentSeparator());
}

void ToolBase::addCopyComment(const std::string& sourceName, std::string /*kind*/)
{
    // Copy lines collect inside the header block, so the closing separator moves down.
    const bool hadSeparator = !m_commentLines.empty() && m_commentLines.back() == commentSeparator();
    // Without a closing separator the copy line simply goes to the end and none is added.
    if (hadSeparator)
        m_commentLines.pop_back();
    m_commentLines.push_back(" Copied: " + currentDateText() + " from " + sourceName);
    if (hadSeparator)
        m_commentLines.push_back(commentSeparator());
}

void ToolBase::setCommentLines(const std::vector<std::string>& lines)
{
    if (lines == m_commentLines)
        return;
    m_commentLines = lines;
    m_modified = true;
}

void ToolBase::writeFrameStart(ISettings& settings, const std::string& mainSection) const
{
    settings.setComments(m_commentLines);
    settings.beginGroup(mainSection);
    settings.setString("Version", ProductVersion::current().toString());
}

void ToolBase::readFrameStart(ISettings& settings, const std::string& mainSection)
{
    settings.getAllComments(m_commentLines);
    settings.beginGroup(mainSection);
    m_version.parse(settings.getRequiredString("Version"));
}

} // namespace kelvora
