/*
 * Finds the version and revision a script declares by searching its text, without running it, and
 * checks such a pair against this program. The search hands on digits and dots as they stand;
 * their form is judged in isSupportedInterface().
 */
#include "script/script_version.h"

#include "foundation/core/product_version.h"

#include <QRegularExpression>

namespace kvscript {
namespace {

QString declaredValue(const QString& text, const QString& name)
{
    // At a statement's start, so that a comment or a text that only mentions it does not count.
    const QRegularExpression declaration(
        QStringLiteral(R"((?:^|[;{}])\s*(?:var|let|const)?\s*%1\s*=\s*(["']?)([0-9.]+)\1)").arg(name),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = declaration.match(text);
    // The first match counts: var MinKelvoraVersion = "8.1" gives 8.1, with the quotes left out.
    return match.hasMatch() ? match.captured(2) : QString();
}

} // namespace

bool isSupportedInterface(const QString& version, const QString& revision)
{
    static const QRegularExpression versionForm(QStringLiteral(R"(^\s*(\d+)(?:\.(\d+))?\s*$)"));
    const QRegularExpressionMatch parts = versionForm.match(version);
    bool revisionRead = false;
    const qlonglong wanted = revision.trimmed().toLongLong(&revisionRead);
    // The flag tells a real revision 0 from empty or unreadable text, which also converts to 0.
    if (!parts.hasMatch() || !revisionRead || wanted < 0)
        return false;
    // "8" has no second capture, which reads as 0, so it asks for 8.0.
    const kelvora::ProductVersion asked(parts.captured(1).toInt(), parts.captured(2).toInt());
    return asked <= kelvora::ProductVersion::current() && wanted <= kelvora::buildNumber();
}

DeclaredInterface declaredScriptInterface(const QString& scriptText)
{
    return {declaredValue(scriptText, QStringLiteral("MinKelvoraVersion")),
            declaredValue(scriptText, QStringLiteral("MinKelvoraRevision"))};
}

} // namespace kvscript
