/*
 * Picks a short gloss from a dictionary entry by trying its texts in a fixed order: the proper
 * name in the usage, then the first useful clause of the definition, then the first usage item.
 * Each text passes through `withoutAsides` and `tidied` before it is compared, so that matches
 * don't hinge on brackets, spacing or end punctuation. A coined abstract noun is exchanged for the
 * caller's rendering only as the last step.
 */
#include "strongs_gloss.h"

#include <QRegularExpression>

namespace lectorio::bible_import {
namespace {

const QString kEdgePunctuation = QStringLiteral(" ,;:.");

QString trimmedOf(const QString &text, const QString &extra)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text.at(start).isSpace() || extra.contains(text.at(start))))
        ++start;
    while (end > start && (text.at(end - 1).isSpace() || extra.contains(text.at(end - 1))))
        --end;
    return text.mid(start, end - start);
}

// The order matters: blanks are collapsed first because the second pattern expects a single one.
// "love , dear." left by a removed aside becomes "love, dear", the final stop going with the edge
// trim.
QString tidied(const QString &text)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    static const QRegularExpression spaceBeforePunctuation(QStringLiteral(" ([,;:.])"));
    QString out = text;
    out.replace(spaces, QStringLiteral(" "));
    out.replace(spaceBeforePunctuation, QStringLiteral("\\1"));
    return trimmedOf(out, kEdgePunctuation);
}

// The word boundaries demand a whole token: "H3084" counts, "H3084a" does not.
bool namesStrongNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("\\b[GH]\\d+\\b"));
    return text.contains(number);
}

QString firstClause(const QString &text)
{
    const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
    return tidied(semicolon < 0 ? text : text.left(semicolon));
}

} // namespace

QString entryText(const nlohmann::ordered_json &entry, const char *key)
{
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

QString entryMetadataText(const nlohmann::ordered_json &entry, const char *key)
{
    const auto metadata = entry.find("metadata");
    return metadata != entry.end() && metadata->is_object() ? entryText(*metadata, key) : QString();
}

// An aside that is never closed swallows the rest of the text, since the depth does not return to
// zero.
QString withoutAsides(const QString &text)
{
    QString out;
    out.reserve(text.size());
    int depth = 0;
    for (const QChar c : text) {
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (depth > 0)
                --depth;
            else
                out.clear();
        } else if (depth == 0) {
            out.append(c);
        }
    }
    return out;
}

// Asides go before the comma is sought, because a comma inside brackets would otherwise cut the
// item short. "X (as) light, day" becomes "X light, day", then "X light", then "light".
QString firstUsageItem(const QString &usage)
{
    static const QRegularExpression leadingTimes(QStringLiteral("^X\\s+"));
    QString item = tidied(withoutAsides(usage));
    const qsizetype comma = item.indexOf(QLatin1Char(','));
    if (comma >= 0)
        item = item.left(comma);
    item.remove(leadingTimes);
    return tidied(item);
}

namespace {

// The name the KJV renders a word by: its usage's first item, capitalised ("Joseph. Compare H3084.").
QString usageName(const QString &usage)
{
    const QString item = firstUsageItem(usage);
    // With no full stop `indexOf` gives -1, and `left(-1)` returns the whole item. "Joseph.
    // Compare H3084" is cut to "Joseph".
    const QString name = tidied(item.left(item.indexOf(QLatin1Char('.'))));
    return !name.isEmpty() && name.at(0).isUpper() ? name : QString();
}

// Strong's abstract nouns made on an adjective ("luminousness", "deathlessness",
// "forcefulness") where the plain word is the KJV's ("light", "immortality",
// "strength"); not one made on the rendering itself ("rebelliousness").
bool isCoinedAbstract(const QString &gloss, const QString &rendering)
{
    static const QRegularExpression coined(
        QStringLiteral("^[a-z]+(?:ous|ful|less|ed|ive|able|ible)ness$"));
    // The pattern takes a single lowercase word only. "rebelliousness" matches it but starts with
    // the rendering "rebel", so it is kept.
    return coined.match(gloss).hasMatch() && !gloss.startsWith(rendering);
}

// Items are compared whole and with case: "light" is found in "fire, X light." but not in
// "lightning".
bool usageLists(const QString &usage, const QString &rendering)
{
    static const QRegularExpression leadingMarks(QStringLiteral("^[X+]\\s+"));
    for (QString item : withoutAsides(usage).split(QLatin1Char(','))) {
        item = tidied(item);
        item.remove(leadingMarks);
        if (item == rendering)
            return true;
    }
    return false;
}

} // namespace

QString strongsGloss(const nlohmann::ordered_json &entry, const QString &commonestRendering)
{
    const QString derivation = tidied(withoutAsides(entryMetadataText(entry, "derivation")));
    QString definition = tidied(withoutAsides(entryText(entry, "definition")));
    // A name is glossed by the name, not by what it means ("let him add; Joseph, the name of …").
    if (const QString name = usageName(entryMetadataText(entry, "kjv_usage"));
        !name.isEmpty() && definition.contains(name + QLatin1Char(',')))
        return name;
    const QString lead = firstClause(definition);
    // The entry's definition can open with the same clause as its derivation. Given "from H1; a
    // father", the lead "from H1" names a number, so the text after the semicolon is taken and the
    // gloss is "a father".
    const bool repeatsDerivation =
        (!derivation.isEmpty() && definition.startsWith(derivation)) || namesStrongNumber(lead);
    // Without a semicolon there is nothing to move on to. The clause stays, and if it names a
    // number the check on the gloss below turns to the usage.
    if (repeatsDerivation && definition.contains(QLatin1Char(';')))
        definition = tidied(definition.mid(definition.indexOf(QLatin1Char(';')) + 1));
    // The dictionary quotes a word's literal sense ('a "father"'); a gloss is quoted where it is shown.
    const QString gloss = tidied(firstClause(definition).remove(QLatin1Char('"')));
    const QString usage = entryMetadataText(entry, "kjv_usage");
    if (gloss.isEmpty() || namesStrongNumber(gloss))
        return firstUsageItem(usage);
    // All three conditions must hold: for "luminousness" with the commonest rendering "light" and
    // the usage "fire, light." the result is "light", while a usage without "light" leaves
    // "luminousness".
    if (!commonestRendering.isEmpty() && isCoinedAbstract(gloss, commonestRendering)
        && usageLists(usage, commonestRendering))
        return commonestRendering;
    return gloss;
}

} // namespace lectorio::bible_import
