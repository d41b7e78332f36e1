#pragma once
// The first pass of a VRML read: the text cut into tokens (numbers, words, quoted strings,
// brackets and braces, keywords) with "#" comments and "," separators dropped, and the
// keyword table both language versions share.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace kelvora {
class FileReader;
} // namespace kelvora

namespace kelvora::vrml {

enum class TokenKind : std::int16_t {
    Number,
    Word,   // any word that is not a keyword
    String, // the content of a quoted string
    OpenBracket,
    CloseBracket,
    OpenBrace,
    CloseBrace,
    Keyword,
    DefName, // made by the first pass: the name after DEF, kept before a supported node type
    UseName, // made by the first pass: the name after USE, when it was DEF'd before
};

struct VRMLToken {
    TokenKind kind = TokenKind::Word;
    double number = 0.0;
    std::string text;          // word, string, keyword, DEF or USE name
    std::int64_t position = 0; // input offset before the word the token came from

    bool is(TokenKind k) const { return kind == k; }
    bool isKeyword(std::string_view word) const { return kind == TokenKind::Keyword && text == word; }
};

// Keyword classes, matched exactly and case-sensitively.
bool isVrmlKeyword(std::string_view word);
bool isVrmlNodeType(std::string_view word);

// Cuts the input into tokens, one white-space-delimited word at a time. A quoted string may
// run past its word (white space included); "\"" and "\\" inside it are escapes.
class VRMLTokenizer {
public:
    explicit VRMLTokenizer(FileReader& input) : m_input(input) {}

    // The next token, or nothing at the end of the input.
    std::optional<VRMLToken> next();
    // The token next() would return, left in place.
    const VRMLToken* peek();
    // The input position, for progress and error positions.
    std::int64_t position();

private:
    bool fill();
    void cutWord(const std::string& word, std::int64_t position);
    void push(TokenKind kind, std::string text, std::int64_t position);
    void pushText(std::string_view text, std::int64_t position);

    FileReader& m_input;
    std::deque<VRMLToken> m_pending;
};

} // namespace kelvora::vrml
