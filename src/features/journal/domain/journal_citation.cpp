/*
 * Reads citations from the reference envelope and links each to the letters library by comparing
 * texts. Names and titles are first normalised to plain lower-case words. A letter must pass the
 * author comparison before its titles are tried against the cited work. When no title fits, the
 * link falls back to the author. The route is then built from the letter copied into the link.
 */
#include "features/journal/domain/journal_citation.h"

#include "features/journal/domain/journal_envelope_fields.h"
#include "models/letters/letter_author_slug.h"
#include "utils/uri_encoding.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace lectorio {
namespace {

// The match is exact and case-sensitive; a missing kind arrives as empty text and becomes `other`.
CitationKind citationKindFromText(const QString &kind)
{
    static const QList<std::pair<QLatin1String, CitationKind>> kinds{
        {QLatin1String("letter"), CitationKind::letter},         {QLatin1String("book"), CitationKind::book},
        {QLatin1String("sermon"), CitationKind::sermon},         {QLatin1String("commentary"), CitationKind::commentary},
        {QLatin1String("confession"), CitationKind::confession}, {QLatin1String("quote"), CitationKind::quote}};
    for (const auto &[name, value] : kinds)
        if (kind == name)
            return value;
    return CitationKind::other;
}

std::optional<JournalCitation> citationFromObject(const Json &object)
{
    JournalCitation citation{.author = journalTrimmedText(object, "author"),
                           .work = journalTrimmedText(object, "work"),
                           .kind = citationKindFromText(json::optionalString(object, "kind").value_or(QString())),
                           .gloss = journalTrimmedText(object, "gloss"),
                           .timestamp = journalTruncatedInt(object, "timestamp")};
    // An author of blanks alone is already trimmed to empty here, so the list reader drops that
    // citation and goes on with the next.
    if (citation.author.isEmpty())
        return std::nullopt;
    return citation;
}

// Name tokens: the rules by which a cited author is found among the letters'.
struct CitationNameRules final {
    // Lower case; every character but a-z, 0-9 and white space a space.
    static QString _norm(const QString &name)
    {
        // Lower-casing comes first, since capitals would otherwise turn into spaces. Accented
        // letters do become spaces: "Müller" gives "m ller", whose only token of three or more
        // characters is "ller". Both sides of a comparison must pass through here to stay
        // comparable.
        QString out = name.toLower();
        for (QChar &c : out)
            if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c.isSpace()))
                c = u' ';
        return out;
    }

    // The tokens longer than two characters, in first-seen order.
    static QStringList _nameTokens(const QString &name)
    {
        // Initials and short particles fall away, so "J. C. Ryle" leaves just "ryle"; a name made
        // of initials alone leaves nothing and can't match.
        static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
        QStringList tokens;
        for (const QString &token : _norm(name).split(whiteSpace, Qt::SkipEmptyParts))
            if (token.size() > 2 && !tokens.contains(token))
                tokens.push_back(token);
        return tokens;
    }

    // Equal, or sharing the first five characters when both are that long: "calvin" and "calvinus"
    // are alike, "owen" and "owens" are not.
    static bool _tokensAlike(const QString &a, const QString &b)
    {
        return a == b || (a.size() >= 5 && b.size() >= 5 && QStringView(a).first(5) == QStringView(b).first(5));
    }

    // Every cited token among the letter's, or as many tokens paired one to one as alike.
    static bool _sameAuthor(const QStringList &cited, const QStringList &lettered)
    {
        if (cited.isEmpty() || lettered.isEmpty())
            return false;
        // Lets a surname alone match a full name. It works one way only: a cited name with more
        // tokens than the letter's fails at the size check below.
        if (std::all_of(cited.begin(), cited.end(), [&lettered](const QString &t) { return lettered.contains(t); }))
            return true;
        if (cited.size() != lettered.size())
            return false;
        // Each of the letter's tokens can be used once. Taking the first free match is enough,
        // because likeness splits tokens into separate groups, so an early choice can't spoil a
        // complete pairing.
        QList<bool> paired(lettered.size(), false);
        for (const QString &token : cited) {
            qsizetype found = -1;
            for (qsizetype i = 0; i < lettered.size() && found < 0; ++i)
                if (!paired[i] && _tokensAlike(token, lettered[i]))
                    found = i;
            if (found < 0)
                return false;
            paired[found] = true;
        }
        return true;
    }

    // The digits after the first "letter" or "epistle" and white space; empty without.
    static QString letterNumber(const QString &normalized)
    {
        // Expects normalised text, as the pattern knows lower case only. "letter 12 to a friend"
        // gives "12"; the result stays text, so "07" and "7" differ.
        static const QRegularExpression numbered(QStringLiteral("(?:letter|epistle)\\s+(\\d+)"));
        const QRegularExpressionMatch match = numbered.match(normalized);
        return match.hasMatch() ? match.captured(1) : QString();
    }
};

} // namespace

QString JournalCitation::displayTitle() const
{
    return work.isEmpty() ? author : author + QStringLiteral(" \u2014 ") + work;
}

QString JournalCitation::timestampLabel() const { return journalTimestampLabel(timestamp); }

QList<JournalCitation> JournalCitation::listFromEnvelope(const std::optional<QString> &references)
{
    // Author and work form the duplicate key, so the same work cited at two timestamps keeps its
    // first citation only.
    return readJournalEnvelopeList(
        references, "citations", citationFromObject,
        [](const JournalCitation &citation) { return citation.author + QLatin1Char('|') + citation.work; });
}

std::optional<QString> CitationLink::route() const
{
    if (kind == CitationLinkKind::none || !letter)
        return std::nullopt;
    // The id is percent-encoded because it becomes a single path segment.
    if (kind == CitationLinkKind::letter)
        return QStringLiteral("/letters/") + encodeUriComponent(letter->id);
    return QStringLiteral("/letters/author/") + letterAuthorSlug(letter->author);
}

CitationLink resolveCitationLink(const JournalCitation &citation, const QList<Letter> &letters)
{
    using Rules = CitationNameRules;
    const QStringList cited = Rules::_nameTokens(citation.author);
    if (cited.isEmpty())
        return {};
    const QString work = Rules::_norm(citation.work).trimmed();
    const QString workNumber = Rules::letterNumber(work);
    const QSet<QString> citedSet(cited.begin(), cited.end());
    // Both point into `letters`, which stays unchanged during the loop; the link returned at the
    // end holds its own copy.
    const Letter *exactAuthor = nullptr;
    const Letter *firstSameAuthor = nullptr;
    for (const Letter &letter : letters) {
        const QStringList lettered = Rules::_nameTokens(letter.author);
        if (!Rules::_sameAuthor(cited, lettered))
            continue;
        // Sets make the order of the names irrelevant: the exact author has the same tokens,
        // neither more nor fewer.
        if (!exactAuthor && QSet<QString>(lettered.begin(), lettered.end()) == citedSet)
            exactAuthor = &letter;
        if (!firstSameAuthor)
            firstSameAuthor = &letter;
        // Without a work the loop only looks for the author.
        if (work.isEmpty())
            continue;
        const QString title = Rules::_norm(letter.title).trimmed();
        const QString shortTitle = Rules::_norm(letter.shortTitle.value_or(QString())).trimmed();
        // The first letter in list order that fits ends the search, so a number match on an
        // earlier letter wins over a title match on a later one.
        if (title.contains(work) || shortTitle.contains(work))
            return {CitationLinkKind::letter, letter};
        if (!workNumber.isEmpty() && Rules::letterNumber(title + QLatin1Char(' ') + shortTitle) == workNumber)
            return {CitationLinkKind::letter, letter};
    }
    // An author with exactly the cited tokens is preferred over one who merely passed the looser
    // comparison, even when the looser one stands earlier in the list.
    if (const Letter *found = exactAuthor ? exactAuthor : firstSameAuthor)
        return {CitationLinkKind::author, *found};
    return {};
}

} // namespace lectorio
