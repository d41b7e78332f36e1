/*
 * Reads ASCII STL as a stream of words and writes it facet by facet. The reader looks for "solid",
 * settles whether a name follows, then takes facets until the solid is closed, and starts over for
 * the next solid. Valid facets go to the builder at once, so those read before an error or a
 * cancel stay there. The writer fetches each facet transformed and writes it as one block of text.
 */
#include "foundation/text/numtext.h"
#include "foundation/text/path_utils.h"
#include "foundation/text/string_utils.h"
#include "geometry/facet.h"
#include "geometry/geometry_builder.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/file_reader.h"
#include "geometry/io/file_stl.h"
#include "geometry/io/inch_units.h"
#include "geometry/io/progress_report.h"

#include <fstream>
#include <stdexcept>

namespace kelvora {

namespace {

bool isWord(const std::string& word, std::string_view keyword)
{
    return equalsIgnoreCase(word, keyword);
}

// One word as std::stod reads it: the number at its start, the rest ignored.
double readNumber(FileReader& in)
{
    const std::string word = in.readWord();
    double value = 0.0;
    const numtext::PrefixResult r = numtext::parseDoublePrefix(word, value);
    if (r.status == numtext::ParseStatus::Invalid)
        throw std::invalid_argument("invalid stod argument");
    if (r.status == numtext::ParseStatus::OutOfRange)
        throw std::out_of_range("stod argument out of range");
    return value;
}

Point3D readPoint(FileReader& in)
{
    const double x = readNumber(in);
    const double y = readNumber(in);
    const double z = readNumber(in);
    return {x, y, z};
}

// After the word "facet". False with errorText set when the closing words do not match.
bool readFacet(FileReader& in, Facet& facet, bool inch, std::string& errorText)
{
    // The opening keywords are skipped unchecked; a facet of the wrong shape shows at the closing
    // words. With a fourth vertex, "vertex" stands where "endloop" is expected and becomes the
    // error text.
    in.skipWord(); // normal
    facet.normal = readPoint(in);
    in.skipWord(); // outer
    in.skipWord(); // loop
    for (int i = 0; i < 3; ++i) {
        in.skipWord(); // vertex
        facet.vertex(i) = readPoint(in);
    }
    const std::string endLoop = in.readWord();
    const std::string endFacet = in.readWord();
    if (!isWord(endLoop, "endloop")) {
        errorText = trimmedCopy(endLoop);
        return false;
    }
    if (!isWord(endFacet, "endfacet")) {
        errorText = trimmedCopy(endFacet);
        return false;
    }
    if (inch)
        facet.scale(kInch);
    return true;
}

void appendPoint(std::string& line, const Point3D& p)
{
    line += numtext::scientific(p.x, 6);
    line += ' ';
    line += numtext::scientific(p.y, 6);
    line += ' ';
    line += numtext::scientific(p.z, 6);
    line += "\r\n";
}

} // namespace

File_STLAscii::File_STLAscii(std::filesystem::path path) : File_Geometry(std::move(path))
{
    m_fileType = geometryfile::StlAscii;
    m_defaultExtension = "stl";
}

File_STLAscii::~File_STLAscii() = default;

// Reads nothing and leaves *supported as the caller set it; telling the kinds apart is done by
// File_STL::detectType.
bool File_STLAscii::isFileOfType(bool*)
{
    return true;
}

LoadResult File_STLAscii::read(IProgress* progress, GeometryBuilder* builder, bool inch)
{
    FileReader in(*this);
    if (!in.isOpen())
        return LoadResult::CannotOpen;
    m_errorPosition = 0;
    m_errorText.clear();
    progresstext::start(progress, progresstext::ReadingGeometry, toUtf8String(m_path));
    const std::int64_t fileSize = std::int64_t(in.fileSize());
    LoadResult result = LoadResult::Loaded;
    std::uint64_t facetsRead = 0;

    while (result == LoadResult::Loaded) {
        std::string word;
        // Also passes over what an earlier solid left behind, such as the name after "endsolid". A
        // file without any "solid" ends as Loaded with no facets.
        do {
            word = in.readWord();
        } while (!word.empty() && !isWord(word, "solid"));
        if (word.empty())
            break; // end of file before another solid

        std::string current;
        std::string name = in.readLine();
        // With nothing after "solid" on its line, the next word is either a name on a line of its
        // own or already a keyword; the branches below tell which.
        if (name.empty())
            name = in.readWord();
        if (isWord(name, "facet")) {
            // "solid" without a name followed by a facet, or a solid named "facet".
            const std::int64_t mark = in.progressPosition();
            const std::string next = in.readWord();
            if (isWord(next, "facet") || isWord(next, "endsolid") || isWord(next, "end")) {
                builder->setName(name);
                current = next;
            } else {
                // Example: "solid", then "facet normal 0 0 1" on the next line. The word after
                // "facet" is "normal", so "facet" was the keyword; going back lets readFacet find
                // "normal" where it expects it.
                in.seek(std::uint64_t(mark));
                current = name;
            }
        } else if (isWord(name, "endsolid") || isWord(name, "end")) {
            // A solid without facets: the word taken for a name closes it, and the loop below is
            // not entered.
            current = name;
        } else {
            builder->setName(name);
            current = in.readWord();
        }

        // The last unexpected word since the latest facet, kept so that an early end of file can
        // be reported with some text.
        std::string lastStray;
        while (result == LoadResult::Loaded && !isWord(current, "endsolid") && !isWord(current, "end") && !in.eof()) {
            if (!isWord(current, "facet")) {
                if (!current.empty())
                    lastStray = current;
                current = in.readWord();
                continue;
            }
            lastStray.clear();
            Facet facet;
            if (!readFacet(in, facet, inch, m_errorText)) {
                m_errorPosition = in.progressPosition();
                result = LoadResult::Unreadable;
                break;
            }
            // Invalid facets are dropped without an error, but still count towards the progress
            // interval below.
            if (facet.isValid())
                builder->addFacet(facet);
            current = in.readWord();
            if (++facetsRead % 10 == 0 && fileSize > 0
                && !progresstext::percentage(progress, int(in.progressPosition() * 100 / fileSize)))
                result = LoadResult::Cancelled;
        }

        // "end solid" written as two words: the second must be consumed here, or the outer loop
        // would take it for the start of another solid.
        if (isWord(current, "end")) {
            in.skipWord();
        } else if (result == LoadResult::Loaded && !isWord(current, "endsolid") && !isWord(current, "solid")
                   && in.eof()) {
            m_errorPosition = fileSize;
            // If the file ends right after a stray "foo", current holds it. If a line feed
            // follows, one more read has left current empty, and lastStray supplies "foo".
            m_errorText = current.empty() && !lastStray.empty() ? lastStray : trimmedCopy(current);
            result = LoadResult::Unreadable;
        }
    }

    progresstext::percentage(progress, 100);
    return result;
}

bool File_STLAscii::write(IProgress* progress, const GeometryCollection* geometries, bool inch)
{
    std::ofstream out;
    // Set before open, so that a file that cannot be created throws like a failed write.
    out.exceptions(std::ios_base::failbit | std::ios_base::badbit);
    // Binary mode keeps the CR LF pairs as written; text mode on Windows would add another CR.
    out.open(m_path, std::ios_base::out | std::ios_base::binary | std::ios_base::trunc);
    progresstext::start(progress, progresstext::WritingGeometry, toUtf8String(m_path));

    const std::string solid = stlSolidName(*geometries);
    out << "solid " << solid << "\r\n";
    const std::uint64_t n = geometries->facetTotal();
    std::string text;
    for (std::uint64_t i = 0; i < n; ++i) {
        Facet facet;
        geometries->getFacetTransformed(i, facet);
        if (inch)
            facet.scale(kPerInch);
        text = "facet normal ";
        appendPoint(text, facet.normal);
        text += " outer loop\r\n";
        for (int k = 0; k < 3; ++k) {
            text += "  vertex ";
            appendPoint(text, facet.vertex(k));
        }
        text += " endloop\r\nendfacet\r\n";
        out.write(text.data(), std::streamsize(text.size()));
        // n is not zero inside the loop, and the value stays below 100: three facets give 0, 33
        // and 66.
        if (!progresstext::percentage(progress, int(i * 100 / n))) {
            // Closed before the removal, because Windows does not delete a file that is still open
            // this way.
            out.close();
            remove();
            return true;
        }
    }
    out << "endsolid " << solid << "\r\n";
    // An explicit close lets a failure of the last flush throw; the stream's destructor would
    // swallow it.
    out.close();
    progresstext::percentage(progress, 100);
    return false;
}

} // namespace kelvora
