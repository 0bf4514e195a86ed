/*
 * Gathers the translators' notes of a chapter's verses and works out which name the Septuagint or
 * the Dead Sea Scrolls against the Masoretic Text. ChapterTextBasis::of builds the verse list from
 * the note sets; the other members derive their answers from it on each call. versesAgainstMt runs
 * witnessesAgainstMt on a verse's notes, which strips quotations and asides, splits the rest into
 * clauses and searches those for sigla.
 */
#include "features/insights/application/chapter_text_basis.h"

#include "services/bible/bsb_text_basis.h"

#include <QRegularExpression>

namespace lectorio {
namespace {

// ASCII word boundaries and case as written: "LXXA" and "lxx" name nothing.
const QRegularExpression &mtWitnessPattern(const QString &witness)
{
    static const QRegularExpression lxx(QStringLiteral("\\bLXX\\b"));
    static const QRegularExpression dss(QStringLiteral("\\bDSS\\b"));
    // Any name but "LXX" falls to the DSS pattern, so callers must pass one of the two.
    return witness == QLatin1String("LXX") ? lxx : dss;
}

void collectWitnesses(const QString &text, QSet<QString> &into)
{
    for (const QString &witness : {QStringLiteral("LXX"), QStringLiteral("DSS")})
        if (mtWitnessPattern(witness).match(text).hasMatch())
            into.insert(witness);
}

// Italics go first, since a parenthesis may open inside them: in "<i>(and</i> he) LXX", removing
// asides first would take the closing tag and leave the italics unmatched.
QString withoutQuotationsAndAsides(QString text)
{
    static const QRegularExpression italics(QStringLiteral("<i>.*?</i>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression asides(QStringLiteral("\\([^)]*\\)"));
    text.remove(italics);
    text.remove(asides);
    return text;
}

bool namesMasoreticText(const QString &clause)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(see )?(most |the )?(mt|hebrew|masoretic)( text| manuscripts| sources)?\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(clause).hasMatch();
}

bool namesOtherMasoreticManuscripts(const QString &clause)
{
    // Used for departs notes only: there "Other Hebrew manuscripts and LXX" is skipped, while in a
    // note of another kind the same clause yields LXX.
    static const QRegularExpression pattern(QStringLiteral("^other (mt|hebrew)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(clause).hasMatch();
}

} // namespace

// A departs note following "DSS" with the text "MT lacks this; LXX agrees" gives both witnesses:
// DSS from `follows`, nothing from the first clause, LXX from the second.
QSet<QString> witnessesAgainstMt(const TextBasisNote &note)
{
    if (note.source == TextBasisSource::rotherham)
        return {QStringLiteral("LXX")};
    QSet<QString> witnesses;
    const bool departs = note.kind == TextBasisKind::departs;
    if (departs && note.follows)
        collectWitnesses(*note.follows, witnesses);
    // Split after the removal, so a semicolon inside italics or parentheses does not start a new
    // clause.
    for (const QString &part : withoutQuotationsAndAsides(note.note).split(QLatin1Char(';'))) {
        const QString clause = part.trimmed();
        if (namesMasoreticText(clause) || (departs && namesOtherMasoreticManuscripts(clause)))
            continue;
        collectWitnesses(clause, witnesses);
    }
    return witnesses;
}

QList<TextBasisSource> ChapterTextBasis::sources() const
{
    QList<TextBasisSource> found;
    for (const VerseTextBasis &verse : notes)
        for (const TextBasisNote &note : verse.notes)
            if (!found.contains(note.source))
                found.append(note.source);
    return found;
}

int ChapterTextBasis::count() const
{
    int total = 0;
    // Counts notes, not verses: two notes on one verse and one on another give 3.
    for (const VerseTextBasis &verse : notes)
        total += int(verse.notes.size());
    return total;
}

QList<int> ChapterTextBasis::versesAgainstMt(const QString &witness) const
{
    QList<int> verses;
    for (const VerseTextBasis &verse : notes) {
        for (const TextBasisNote &note : verse.notes) {
            if (witnessesAgainstMt(note).contains(witness)) {
                verses.append(verse.verse);
                // One matching note is enough; going on could list the verse twice.
                break;
            }
        }
    }
    return verses;
}

ChapterTextBasis ChapterTextBasis::of(const QList<const BsbTextBasis *> &noteSets, const QString &bookId, int chapter,
                                      const QList<int> &verses)
{
    ChapterTextBasis basis;
    for (const int verse : verses) {
        QList<TextBasisNote> notes;
        for (const BsbTextBasis *set : noteSets)
            notes += set->notesFor(bookId, chapter, verse);
        // Skipping verses without notes keeps the rule that a stored verse has at least one.
        if (!notes.isEmpty())
            basis.notes.append({verse, notes});
    }
    return basis;
}

} // namespace lectorio
