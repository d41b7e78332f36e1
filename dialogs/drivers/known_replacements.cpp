#include "dialogs/drivers/known_replacements.h"

namespace kelvora {

namespace {

// Splits at the first "|" into a non-zero hash and a non-empty trimmed text.
bool splitEntry(const QString& entry, std::uint64_t& hash, std::string& text)
{
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return false;
    const QString number = entry.left(bar).trimmed();
    const QString rest = entry.mid(bar + 1).trimmed();
    if (number.isEmpty() || rest.isEmpty())
        return false;
    bool ok = false;
    hash = number.toULongLong(&ok, 10);
    if (!ok || hash == 0 || number.startsWith(QLatin1Char('+')))
        return false;
    text = rest.toStdString();
    return true;
}

} // namespace

std::uint64_t missingNameHash(const std::string& name)
{
    std::uint64_t h = 0;
    for (char c : name) {
        const auto b = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(c)));
        h ^= b + 0x9E3779B9ULL + (h << 6) + (h >> 2);
    }
    return h;
}

KnownReplacements parseKnownReplacements(const QStringList& entries, const QStringList& names)
{
    KnownReplacements known;
    std::uint64_t hash = 0;
    std::string text;
    for (const QString& entry : entries)
        if (splitEntry(entry, hash, text))
            known[hash] = KnownReplacement{text, {}};
    for (const QString& entry : names)
        if (splitEntry(entry, hash, text)) {
            // A name whose hash differs was not written by us: it cannot guard the entry.
            const auto it = known.find(hash);
            if (it != known.end() && missingNameHash(text) == hash)
                it->second.missingName = text;
        }
    return known;
}

QStringList formatKnownReplacementEntries(const KnownReplacements& known)
{
    QStringList out;
    for (const auto& [hash, value] : known)
        out << QString::number(hash) + QLatin1Char('|') + QString::fromStdString(value.replacement);
    return out;
}

QStringList formatKnownReplacementNames(const KnownReplacements& known)
{
    QStringList out;
    for (const auto& [hash, value] : known)
        if (!value.missingName.empty())
            out << QString::number(hash) + QLatin1Char('|') + QString::fromStdString(value.missingName);
    return out;
}

const KnownReplacement* findKnownReplacement(const KnownReplacements& known, const std::string& missingName)
{
    const auto it = known.find(missingNameHash(missingName));
    if (it == known.end())
        return nullptr;
    if (!it->second.missingName.empty() && it->second.missingName != missingName)
        return nullptr;
    return &it->second;
}

} // namespace kelvora
