/*
 * Words the sentences and short labels shown for the nodes of the edition maps. Each function
 * builds its text from one payload, profile or list alone, so none needs another to have run
 * first. The counts and flags are taken as given; only the number of agreeing verses is worked out
 * here. Parts without content are left out along with their separators, and nouns and verbs follow
 * the count.
 */
#include "features/insights/application/edition_orbit_card_texts.h"

#include <QStringList>

namespace lectorio {
namespace {

QString inCurlyQuotes(const QString &text) { return QStringLiteral("\u201C") + text + QStringLiteral("\u201D"); }

} // namespace

QString editionUnplacedLine(const QList<EditionWitness> &unplaced)
{
    QStringList labels;
    for (const EditionWitness &row : unplaced)
        labels.append(row.label);
    // The shared stem "carr" takes "ies" for one row and "y" otherwise, and the closing words must
    // follow the same choice.
    const bool one = unplaced.size() == 1;
    return labels.join(QStringLiteral(", ")) + QStringLiteral(" carr") + (one ? QStringLiteral("ies") : QStringLiteral("y"))
           + QStringLiteral(" the verses in another language or as scrolls, so ")
           + (one ? QStringLiteral("it is") : QStringLiteral("they are")) + QStringLiteral(" not placed.");
}

QString editionFamilySentence(const EditionFamilyPayload &payload, int chapter)
{
    // Tested first because the base has no disagreements and would otherwise be said to read with
    // itself.
    if (payload.isBase)
        return QStringLiteral("The base for this map. Every other edition sits as far away as the number of verses it "
                              "reads differently.");
    // Disagreements hold one entry for each differing verse, so the rest agree. With 30 verses and
    // disagreements 4 and 9 in chapter 3, the line says "28 of 30 verses" and departs at 3:4, 3:9.
    const int agreeing = payload.verseCount - int(payload.disagreements.size());
    QString sentence = QStringLiteral("Reads with ") + payload.baseLabel + QStringLiteral(" in ") + QString::number(agreeing)
                       + QStringLiteral(" of ") + QString::number(payload.verseCount) + QStringLiteral(" verses");
    if (payload.disagreements.isEmpty())
        return sentence + QLatin1Char('.');
    QStringList verses;
    for (const int verse : payload.disagreements)
        verses.append(QString::number(chapter) + QLatin1Char(':') + QString::number(verse));
    return sentence + QStringLiteral(" \u2014 departs at ") + verses.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString editionProfileMeta(const EditionProfile &profile)
{
    QStringList parts;
    // Skipping empty parts before joining avoids a stray dot when only the date or only the
    // editors are known.
    for (const QString &part : {profile.date, profile.editors})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString editionNearestLabel(const EditionNearest &nearest)
{
    // Zero differing verses reads "identical" rather than "0 apart".
    return nearest.label + QStringLiteral(" \u00B7 ")
           + (nearest.differing == 0 ? QStringLiteral("identical")
                                     : QString::number(nearest.differing) + QStringLiteral(" apart"));
}

QString editionVerseMeta(const EditionVersePayload &payload)
{
    return QString::number(payload.unitCount) + QStringLiteral(" variation unit")
           + (payload.unitCount == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" \u00B7 witnesses ")
           + payload.witnesses.join(QStringLiteral(", ")) + QStringLiteral(". Tap a hub for its readings.");
}

QString editionReadingSentence(const EditionReadingPayload &payload)
{
    QString sentence;
    // The order matters: a base reading is described as such before its text is examined, and a
    // replacement is whatever is neither omission nor addition.
    if (payload.isBase)
        sentence = QStringLiteral("The base reading.");
    else if (payload.isOmission())
        sentence = QStringLiteral("Omits ") + inCurlyQuotes(payload.baseText) + QLatin1Char('.');
    else if (payload.isAddition())
        sentence = QStringLiteral("Adds ") + payload.text.mid(1).trimmed() + QStringLiteral(" after ")
                   + inCurlyQuotes(payload.baseText) + QLatin1Char('.');
    else
        sentence = QStringLiteral("Read instead of ") + inCurlyQuotes(payload.baseText) + QLatin1Char('.');
    // Added after any of the four sentences, the base reading's included, whenever a translation
    // is given.
    if (payload.english)
        sentence += QStringLiteral(" In English: ") + inCurlyQuotes(*payload.english) + QLatin1Char('.');
    return sentence;
}

QString editionWitnessSentence(const EditionWitnessPayload &payload)
{
    // With 3 base readings among 5 units this says "in 3 of 5 units"; the plural follows the
    // total, not the 3.
    return QStringLiteral("Here it reads with the base in ") + QString::number(payload.baseCount) + QStringLiteral(" of ")
           + QString::number(payload.unitCount) + QStringLiteral(" unit")
           + (payload.unitCount == 1 ? QString() : QStringLiteral("s")) + QLatin1Char('.');
}

} // namespace lectorio
