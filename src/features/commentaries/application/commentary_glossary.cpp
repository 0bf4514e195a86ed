/*
 * Holds the abbreviation table and finds where its entries occur in a text. findGlosses searches
 * with a single pattern built from the table, so a new row is found without editing the pattern.
 * Matching is case-sensitive, and the matched text is itself the key that commentaryGlossFor looks
 * up.
 */
#include "features/commentaries/application/commentary_glossary.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>

namespace lectorio {
namespace {

// The size has to follow the number of rows: too many do not compile, and too few leave null
// entries, which would add an empty alternative to the pattern.
constexpr std::array<CommentaryGlossaryEntry, 17> kGlossary{{
    {"&c.", "et cetera", "and so on"},
    {"viz.", "videlicet", "namely, that is to say"},
    {"q.d.", "quasi dicat", "as if to say"},
    {"LXX", "the Septuagint", "the ancient Greek translation of the Old Testament"},
    {"Heb.", "the Hebrew", "the wording of the Hebrew text"},
    {"Chald.", "the Chaldee", "the Aramaic (Targum) text"},
    {"Syr.", "the Syriac", "the ancient Syriac version"},
    {"Vulg.", "the Vulgate", "the Latin Bible of Jerome, the translator of the Vulgate"},
    {"Gr.", "the Greek", "the wording of the Greek text"},
    {"scil.", "scilicet", "namely, to wit"},
    {"v.g.", "verbi gratia", "for example"},
    {"ibid.", "ibidem", "in the same place just cited"},
    {"in loc.", "in loco", "in his comment on this verse"},
    {"ad loc.", "ad locum", "at this place"},
    {"sqq.", "sequentia", "and the verses following"},
    {"passim", "passim", "throughout the work"},
    {"apud", "apud", "as quoted in"},
}};

const QRegularExpression &glossPattern()
{
    // Built on the first call and reused for the rest of the program.
    static const QRegularExpression pattern = [] {
        QStringList forms;
        for (const CommentaryGlossaryEntry &entry : kGlossary)
            forms.append(QString::fromUtf8(entry.abbreviation));
        // Longest first, so a longer form wins where two start together.
        std::stable_sort(forms.begin(), forms.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        static const QRegularExpression endsWithWordChar(QStringLiteral("[A-Za-z0-9]$"));
        QStringList alternatives;
        // Escaping makes the full stops literal. A form ending in a letter must not run on into
        // another letter or digit, so "LXX" is not found in "LXXI"; a form ending in a full stop
        // needs no such check.
        for (const QString &form : forms)
            alternatives.append(QRegularExpression::escape(form)
                                + (endsWithWordChar.match(form).hasMatch() ? QStringLiteral("(?![A-Za-z0-9])") : QString()));
        return QRegularExpression(QStringLiteral("(?<![A-Za-z0-9])(?:") + alternatives.join(QLatin1Char('|'))
                                  + QLatin1Char(')'));
    }();
    return pattern;
}

// The text after a match, its leading white space removed, opens with a chapter number.
bool startsWithNumber(QStringView rest)
{
    while (!rest.isEmpty() && rest.front().isSpace())
        rest = rest.mid(1);
    // The digits or Roman numerals must be followed by a full stop, colon or space: "Heb. xi. 1"
    // and "Heb. 11:1" count as references, while in "Heb. is" the "s" stops the match.
    static const QRegularExpression number(QStringLiteral("^[0-9ivxlcIVXLC]+[.:\\s]"));
    return !rest.isEmpty() && number.match(rest).hasMatch();
}

} // namespace

// The span views a constant with static lifetime, so callers may keep it.
std::span<const CommentaryGlossaryEntry> commentaryGlossary() { return kGlossary; }

std::optional<CommentaryGloss> commentaryGlossFor(const QString &abbreviation)
{
    for (const CommentaryGlossaryEntry &entry : kGlossary)
        if (abbreviation == QLatin1String(entry.abbreviation))
            return CommentaryGloss{QString::fromUtf8(entry.expansion), QString::fromUtf8(entry.meaning)};
    return std::nullopt;
}

QList<GlossHit> findGlosses(const QString &text, const QSet<QString> &marked)
{
    // Working on a copy leaves the caller's set as it was; recording what really got marked is up
    // to the caller.
    QSet<QString> seen = marked;
    QList<GlossHit> hits;
    static const QString hebrew = QStringLiteral("Heb.");
    for (auto it = glossPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString form = match.captured();
        if (seen.contains(form))
            continue;
        seen.insert(form);
        if (form == hebrew && startsWithNumber(QStringView(text).mid(match.capturedEnd()))) {
            // Forgetting the form again lets a later use count: in "Heb. 11:1, where the Heb.
            // reads" the second one is the hit.
            seen.remove(form);
            continue;
        }
        hits.append({match.capturedStart(), match.capturedEnd(), form});
    }
    return hits;
}

} // namespace lectorio
