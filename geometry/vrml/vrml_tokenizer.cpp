/*
 * Splits VRML text into tokens on demand and holds the tables that tell keywords from other words.
 * next() and peek() both go through fill(), which reads one white-space-delimited word and has
 * cutWord split it into m_pending. One word can give several tokens or none, so the queue sits
 * between the input and the caller. Strings and comments can make cutWord read beyond its word,
 * which is why words must be cut strictly in input order.
 */
#include "geometry/vrml/vrml_tokenizer.h"

#include "foundation/text/numtext.h"
#include "geometry/io/file_reader.h"

#include <algorithm>
#include <array>

namespace kelvora::vrml {

namespace {

// The count in the type must match the list: too small does not compile, and too large leaves
// empty entries that would match an empty word.
constexpr std::array<std::string_view, 14> kLanguageWords = {"DEF",     "EXTERNPROTO", "FALSE",        "IS",   "NULL",
                                                             "PROTO",   "ROUTE",       "TO",           "TRUE", "USE",
                                                             "eventIn", "eventOut",    "exposedField", "field"};

constexpr std::array<std::string_view, 74> kNodeTypes = {
    // VRML 2.0
    "Anchor", "Appearance", "AudioClip", "Background", "Billboard", "Box", "Collision", "Color", "ColorInterpolator",
    "Cone", "Coordinate", "CoordinateInterpolator", "Cylinder", "CylinderSensor", "DirectionalLight", "ElevationGrid",
    "Extrusion", "Fog", "FontStyle", "Group", "ImageTexture", "IndexedFaceSet", "IndexedLineSet", "Inline", "LOD",
    "Material", "MovieTexture", "NavigationInfo", "Normal", "NormalInterpolator", "OrientationInterpolator",
    "PixelTexture", "PlaneSensor", "PointLight", "PointSet", "PositionInterpolator", "ProximitySensor",
    "ScalarInterpolator", "Script", "Shape", "Sound", "Sphere", "SphereSensor", "SpotLight", "Switch", "Text",
    "TextureCoordinate", "TextureTransform", "TimeSensor", "TouchSensor", "Transform", "Viewpoint", "VisibilitySensor",
    "WorldInfo",
    // VRML 1.0 only
    "AsciiText", "Coordinate3", "Cube", "Info", "MaterialBinding", "MatrixTransform", "NormalBinding",
    "OrthographicCamera", "PerspectiveCamera", "Separator", "ShapeHints", "Texture2", "Texture2Transform",
    "TextureCoordinate2", "TransformSeparator", "Translation", "Rotation", "Scale", "WWWAnchor", "WWWInline"};

constexpr std::array<std::string_view, 34> kFieldNames = {
    "appearance", "bboxCenter", "bboxSize",    "bottom",           "bottomRadius", "ccw",      "center",
    "convex",     "coord",      "coordIndex",  "children",         "depth",        "geometry", "height",
    "matrix",     "normal",     "normalIndex", "normalperVertex",  "parts",        "point",    "radius",
    "rotation",   "scale",      "scaleFactor", "scaleOrientation", "side",         "size",     "solid",
    "string",     "title",      "top",         "translation",      "vector",       "width"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}

// These characters split a word even without white space around them: "point[1,2" gives point, [,
// 1 and 2.
bool isDelimiter(char c)
{
    return c == '"' || c == '#' || c == '[' || c == ']' || c == '{' || c == '}' || c == ',';
}

} // namespace

bool isVrmlNodeType(std::string_view word)
{
    return contains(kNodeTypes, word);
}

bool isVrmlKeyword(std::string_view word)
{
    return contains(kLanguageWords, word) || contains(kNodeTypes, word) || contains(kFieldNames, word);
}

std::int64_t VRMLTokenizer::position()
{
    // This is how far the input has been read, which can be ahead of the token next() returns, as
    // a whole word is cut at once. For the place of a token use its own position.
    return m_input.progressPosition();
}

void VRMLTokenizer::push(TokenKind kind, std::string text, std::int64_t position)
{
    VRMLToken token;
    token.kind = kind;
    token.text = std::move(text);
    token.position = position;
    m_pending.push_back(std::move(token));
}

// A text starting with "-", "." or a digit is a number as atof reads it.
void VRMLTokenizer::pushText(std::string_view text, std::int64_t position)
{
    // The text must not be empty; cutWord checks that before both of its calls.
    const char c = text.front();
    // The first character alone decides, so "2abc" becomes a number token while "+5" becomes a
    // word. Number tokens do not keep their text.
    if (c == '-' || c == '.' || (c >= '0' && c <= '9')) {
        VRMLToken token;
        token.kind = TokenKind::Number;
        token.number = numtext::atof(text);
        token.position = position;
        m_pending.push_back(std::move(token));
        return;
    }
    push(isVrmlKeyword(text) ? TokenKind::Keyword : TokenKind::Word, std::string(text), position);
}

void VRMLTokenizer::cutWord(const std::string& word, std::int64_t position)
{
    // start marks the first character not yet turned into a token. Tokens from one word share the
    // same position, the offset before that word.
    std::size_t start = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (!isDelimiter(c))
            continue;
        if (i > start)
            pushText(std::string_view(word).substr(start, i - start), position);
        start = i + 1;
        switch (c) {
        case '"': {
            std::string text;
            std::size_t k = i + 1;
            bool closed = false;
            for (; k < word.size(); ++k) {
                // A backslash is dropped only before a quote or another backslash; before other
                // characters it stays in the text.
                if (word[k] == '\\' && k + 1 < word.size() && (word[k + 1] == '"' || word[k + 1] == '\\')) {
                    text += word[++k];
                } else if (word[k] == '"') {
                    closed = true;
                    break;
                } else {
                    text += word[k];
                }
            }
            if (closed) {
                push(TokenKind::String, std::move(text), position);
                // The loop's own increment then steps past the closing quote, and text directly
                // after it starts a new token.
                i = k;
                start = k + 1;
                break;
            }
            // The string runs past the word: read on character by character.
            for (char ch = 0;;) {
                m_input.readChar(ch);
                // End of input is tested after the read, before ch is used. An unclosed string
                // still becomes a token with what was read so far.
                if (m_input.eof())
                    break;
                if (ch == '\\') {
                    char escaped = 0;
                    // The character after a backslash is read together with it, so an escaped
                    // quote does not end the string.
                    m_input.readChar(escaped);
                    if (m_input.eof())
                        break;
                    if (escaped != '"' && escaped != '\\')
                        text += ch;
                    text += escaped;
                } else if (ch == '"') {
                    break;
                } else {
                    text += ch;
                }
            }
            push(TokenKind::String, std::move(text), position);
            // The string has used up the rest of the word, so the next word is read from just
            // after its closing quote.
            return;
        }
        // Reached only outside strings, because the quote case consumes their content; a "#"
        // inside quotes is ordinary text.
        case '#': m_input.skipLine(); return;
        case '[': push(TokenKind::OpenBracket, "[", position); break;
        case ']': push(TokenKind::CloseBracket, "]", position); break;
        case '{': push(TokenKind::OpenBrace, "{", position); break;
        case '}': push(TokenKind::CloseBrace, "}", position); break;
        default: break; // ",": a separator
        }
    }
    if (start < word.size())
        pushText(std::string_view(word).substr(start), position);
}

bool VRMLTokenizer::fill()
{
    // A word may yield no token at all, such as a lone "," or a comment, so reading goes on until
    // something is queued or the input ends.
    while (m_pending.empty()) {
        // Must be taken before readWord, which moves the input on.
        const std::int64_t at = m_input.progressPosition();
        const std::string word = m_input.readWord();
        if (word.empty())
            return false;
        cutWord(word, at);
    }
    return true;
}

std::optional<VRMLToken> VRMLTokenizer::next()
{
    if (!fill())
        return std::nullopt;
    VRMLToken token = std::move(m_pending.front());
    m_pending.pop_front();
    return token;
}

const VRMLToken* VRMLTokenizer::peek()
{
    // The pointer refers into the queue and is valid until next() removes that token.
    return fill() ? &m_pending.front() : nullptr;
}

} // namespace kelvora::vrml
