/*
 * Derives the title, witness key and styled runs shown for text-basis notes. The title depends on
 * whether one note is marked as departing, the key on which abbreviations occur in the note texts,
 * and the run splitter works on one text at a time. Nothing is kept between calls except a
 * compiled pattern.
 */
#include "services/bible/original_text/original_text_basis.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace lectorio {
namespace {

constexpr std::pair<const char *, const char *> kBasisWitnesses[] = {
    {"MT", "Masoretic Text"},
    {"LXX", "Septuagint"},
    {"DSS", "Dead Sea Scrolls"},
    {"SP", "Samaritan Pentateuch"},
};

} // namespace

bool basisNotesDepart(const QList<TextBasisNote> &notes)
{
    return std::ranges::any_of(notes, [](const TextBasisNote &note) { return note.kind == TextBasisKind::departs; });
}

QString basisNoteTitle(const QList<TextBasisNote> &notes)
{
    return basisNotesDepart(notes) ? QStringLiteral("The BSB follows a different manuscript here")
                                   : QStringLiteral("Other manuscripts read differently here");
}

QString basisWitnessKey(const QList<TextBasisNote> &notes)
{
    QStringList listed;
    // The table sets the order of the key, so a witness appears once however many notes name it.
    for (const auto &[abbreviation, name] : kBasisWitnesses) {
        // The word boundaries keep "SP" from matching inside a longer word; case counts too.
        const QRegularExpression word(QStringLiteral("\\b") + QLatin1String(abbreviation) + QStringLiteral("\\b"));
        if (std::ranges::any_of(notes, [&](const TextBasisNote &note) { return word.match(note.note).hasMatch(); }))
            listed.append(QLatin1String(abbreviation) + QLatin1Char(' ') + QLatin1String(name));
    }
    return listed.join(QStringLiteral(" · "));
}

QList<LexiconTextSpan> italicSpans(const QString &text)
{
    // The lazy group ends at the nearest closing tag, so two italic parts stay two runs.
    static const QRegularExpression italic(QStringLiteral("<i>(.*?)</i>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QList<LexiconTextSpan> spans;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = italic.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // For "a <i>b</i> c" this adds the plain "a ", and the tail " c" follows after the loop.
        if (match.capturedStart() > at)
            spans.append({.text = text.mid(at, match.capturedStart() - at)});
        spans.append({.text = match.captured(1), .italic = true});
        at = match.capturedEnd();
    }
    if (at < text.size())
        spans.append({.text = text.mid(at)});
    return spans;
}

} // namespace lectorio
