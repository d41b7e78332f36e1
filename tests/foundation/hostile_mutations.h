#pragma once
// Damaged variants of a file's bytes for the hostile-input sweeps of every reader family:
// truncations spread over the file and seeded edits with bytes and words that readers choke
// on. Header-only, so that each test binary can include it from its own folder.

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace kelvora::test {

struct Mutation {
    std::string name; // what was done where, for SCOPED_TRACE
    std::string bytes;
};

// Bytes and words that stress number parsers, line and block structure.
inline const std::vector<std::string>& hostileTokens()
{
    static const std::vector<std::string> tokens = {
        std::string(1, '\0'), "\xFF", "-",  "e", "9", "\n", "{", "}", "1e308", "-1e308", "nan", "inf", "-2147483648",
        "99999999999",        "0",    "\r", " ", "[", "]",  "<", ">", "\"",    "=",      ";",   "0\n",
    };
    return tokens;
}

// How many times the sweeps run their mutations: 1 normally; more by hand with
// KELVORA_HOSTILE_ROUNDS (each round uses its own seed).
inline int hostileRounds()
{
    const char* text = std::getenv("KELVORA_HOSTILE_ROUNDS");
    const int rounds = text ? std::atoi(text) : 1;
    return rounds > 0 ? rounds : 1;
}

// truncations cuts spread evenly over the file, then edits seeded edits: a byte overwritten,
// a token inserted, or the word at a position replaced by a token. The generator's raw output
// is used (no distributions), so that every platform makes the same variants.
inline std::vector<Mutation> hostileMutations(const std::string& bytes, std::uint32_t seed, int truncations, int edits)
{
    std::vector<Mutation> out;
    if (bytes.empty())
        return out;
    for (int i = 0; i < truncations; ++i) {
        const std::size_t at = bytes.size() * std::size_t(i) / std::size_t(truncations);
        out.push_back({"truncated at " + std::to_string(at), bytes.substr(0, at)});
    }
    const std::vector<std::string>& tokens = hostileTokens();
    std::mt19937 random(seed);
    for (int i = 0; i < edits; ++i) {
        const std::size_t at = random() % bytes.size();
        const std::string& token = tokens[random() % tokens.size()];
        const unsigned kind = random() % 3;
        std::string text = bytes;
        std::string name;
        if (kind == 0) {
            text[at] = token[0];
            name = "byte " + std::to_string(at) + " set to " + std::to_string(unsigned(std::uint8_t(token[0])));
        } else if (kind == 1) {
            text.insert(at, token);
            name = "\"" + token + "\" inserted at " + std::to_string(at);
        } else {
            const auto isWordByte = [](char c) { return c != ' ' && c != '\n' && c != '\r' && c != '\t'; };
            std::size_t begin = at;
            while (begin > 0 && isWordByte(text[begin - 1]))
                --begin;
            std::size_t end = at;
            while (end < text.size() && isWordByte(text[end]))
                ++end;
            text.replace(begin, end - begin, token);
            name = "word at " + std::to_string(begin) + " replaced by \"" + token + "\"";
        }
        out.push_back({std::move(name), std::move(text)});
    }
    return out;
}

} // namespace kelvora::test
