/*
 * Reads a noun's gender out of two Hebrew lexicon entries and writes it into a parsed tag whose
 * gender came from the word's ending. fromEntries picks the two records by source id, tries the
 * BDB text first and turns to the TBESH grammar when that text marks no gender. apply takes the
 * result and leaves the tag as it is unless endingTagged accepts it. Nothing is kept between calls
 * except the compiled patterns.
 */
#include "services/lexicon/lexical_gender_lookup.h"

#include "services/lexicon/morphology_decoder.h"

#include <QRegularExpression>
#include <QSet>

namespace lectorio {
namespace {

// Counted in characters after the tags are gone, so markup does not eat into the stretch that is
// searched. Markers further on belong to the body and are ignored.
constexpr qsizetype kBdbHeadLength = 160;
constexpr qsizetype kBdbSecondGenderReach = 30;

const QRegularExpression &bdbMarkupTag()
{
    static const QRegularExpression pattern(QStringLiteral("<[^>]+>"));
    return pattern;
}

const QRegularExpression &bdbNounMarker()
{
    // Matches "n.m", "n. f" and "n. [m"; the closing word boundary keeps "n.masc" out.
    static const QRegularExpression pattern(QStringLiteral("\\bn\\.\\s*\\[?\\s*(m|f)\\b"));
    return pattern;
}

const QRegularExpression &bdbSecondGender()
{
    // A second gender needs a joining sign or word before it and a full stop after it, as in "&
    // f." or ", (rare) m.".
    static const QRegularExpression pattern(QStringLiteral("(?:&|\\bet\\b|\\band\\b|,)\\s*(?:\\([^)]*\\)\\s*)?\\[?(m|f)\\."));
    return pattern;
}

const QRegularExpression &tbeshNoun()
{
    static const QRegularExpression pattern(QStringLiteral("^[HA]:N(-|$)"));
    return pattern;
}

const QRegularExpression &tbeshGender(QChar letter)
{
    static const QRegularExpression masculine(QStringLiteral("-M(-|$)"));
    static const QRegularExpression feminine(QStringLiteral("-F(-|$)"));
    return letter == QLatin1Char('M') ? masculine : feminine;
}

const LexiconEntryRecord *firstEntryOf(const QList<LexiconEntryRecord> &entries, const QString &sourceId)
{
    for (const LexiconEntryRecord &entry : entries)
        if (entry.sourceId == sourceId)
            return &entry;
    return nullptr;
}

} // namespace

QString lexicalGenderLabel(LexicalGender gender)
{
    return gender == LexicalGender::masculine ? QStringLiteral("Masculine") : QStringLiteral("Feminine");
}

// A head with both genders ends the search with no answer, and TBESH is not asked to break the
// tie. It is asked only when BDB has no entry or no marker.
std::optional<LexicalGender> LexicalGenderLookup::fromEntries(const QList<LexiconEntryRecord> &entries)
{
    const LexiconEntryRecord *bdb = firstEntryOf(entries, QStringLiteral("hebrew-bdb"));
    const LexiconEntryRecord *tbesh = firstEntryOf(entries, QStringLiteral("hebrew-primary"));
    switch (bdbHead(bdb ? bdb->definition : std::nullopt)) {
    case BdbHeadGender::masculine:
        return LexicalGender::masculine;
    case BdbHeadGender::feminine:
        return LexicalGender::feminine;
    case BdbHeadGender::both:
        return std::nullopt;
    case BdbHeadGender::none:
        break;
    }
    return tbesh ? fromTbesh(tbesh->morphology) : std::nullopt;
}

BdbHeadGender LexicalGenderLookup::bdbHead(const std::optional<QString> &definition)
{
    if (!definition || definition->isEmpty())
        return BdbHeadGender::none;
    QString head = *definition;
    // Tags go before the cut and before "&amp;" is decoded, so that the joining "&" can be matched
    // below.
    head.remove(bdbMarkupTag());
    head.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    head.truncate(kBdbHeadLength);
    QSet<QChar> letters;
    auto markers = bdbNounMarker().globalMatch(head);
    while (markers.hasNext()) {
        const QRegularExpressionMatch marker = markers.next();
        letters.insert(marker.captured(1).at(0));
        // For "n.m. & f." the marker ends after "m", the text that follows is ". & f.", and the
        // set becomes {m, f}, which reads as both.
        const QString following = head.mid(marker.capturedEnd(), kBdbSecondGenderReach);
        const QRegularExpressionMatch second = bdbSecondGender().match(following);
        if (second.hasMatch())
            letters.insert(second.captured(1).at(0));
    }
    if (letters.size() > 1)
        return BdbHeadGender::both;
    if (letters.isEmpty())
        return BdbHeadGender::none;
    return letters.contains(QLatin1Char('m')) ? BdbHeadGender::masculine : BdbHeadGender::feminine;
}

std::optional<LexicalGender> LexicalGenderLookup::fromTbesh(const std::optional<QString> &grammar)
{
    // Upper-cased because the patterns are case-sensitive: "h:n-m" becomes "H:N-M" and reads as
    // masculine, while a bare "H:N" is a noun without a gender.
    const QString text = grammar.value_or(QString()).trimmed().toUpper();
    if (!tbeshNoun().match(text).hasMatch())
        return std::nullopt;
    if (text.contains(QStringLiteral("M/F")) || text.contains(QStringLiteral("F/M")))
        return std::nullopt;
    if (tbeshGender(QLatin1Char('M')).match(text).hasMatch())
        return LexicalGender::masculine;
    if (tbeshGender(QLatin1Char('F')).match(text).hasMatch())
        return LexicalGender::feminine;
    return std::nullopt;
}

bool LexicalGenderLookup::endingTagged(const ParsedMorphology &parsed)
{
    return parsed.pos == MorphPos::noun && parsed.number == QStringLiteral("Plural") &&
           MorphologyDecoder::isHebrewCommonNoun(parsed.code);
}

ParsedMorphology LexicalGenderLookup::apply(const ParsedMorphology &parsed, std::optional<LexicalGender> gender)
{
    if (!gender || !endingTagged(parsed))
        return parsed;
    // "Common", "Both genders" and an empty gender are left alone. A plural tagged Feminine, such
    // as "HNcfpa", becomes Masculine when the lexicon says so.
    if (parsed.gender != QStringLiteral("Masculine") && parsed.gender != QStringLiteral("Feminine"))
        return parsed;
    const QString label = lexicalGenderLabel(*gender);
    return parsed.gender == label ? parsed : parsed.withGender(label);
}

} // namespace lectorio
