/*
 * Words one sentence on where the Septuagint and the Dead Sea Scrolls read against the Masoretic
 * Text, and credits the translators whose notes say so. The verse counts come from the chapter's
 * text basis; summary picks the wording by how many witnesses have such verses and whether the
 * scope is a single verse, then has _who phrase the credit from the sources of the same basis.
 * Nothing is kept between calls.
 */
#include "features/insights/application/edition_text_basis_notes.h"

#include <QStringList>

#include <utility>

namespace lectorio {
namespace {

struct NotedWitness {
    QString name;
    qsizetype verses = 0;
};

} // namespace

QString EditionTextBasisNotes::summary(const ChapterTextBasis &basis, int verseCount)
{
    // Filled in the order of the list below, so when both witnesses have verses noted[0] is the
    // Septuagint and noted[1] the scrolls. A witness without verses is left out, which lets the
    // size alone choose the wording.
    QList<NotedWitness> noted;
    const QList<std::pair<QString, QString>> witnesses{{QStringLiteral("LXX"), QStringLiteral("the Septuagint")},
                                                       {QStringLiteral("DSS"), QStringLiteral("the Dead Sea Scrolls")}};
    for (const auto &[witness, name] : witnesses)
        if (const qsizetype verses = basis.versesAgainstMt(witness).size(); verses > 0)
            noted.append({name, verses});
    if (noted.isEmpty())
        return QStringLiteral("The BSB translators note other witnesses reading against the Masoretic Text here.");

    QString sentence;
    if (verseCount == 1) {
        QStringList names;
        for (const NotedWitness &witness : noted)
            names.append(witness.name);
        sentence = names.join(QStringLiteral(" and ")) + (noted.size() == 1 ? QStringLiteral(" reads") : QStringLiteral(" read"))
                   + QStringLiteral(" against the Masoretic Text here");
    } else {
        // With 3 and 1 verses out of 12 this gives "the Septuagint reads against the Masoretic
        // Text in 3 of 12 verses here, and the Dead Sea Scrolls in 1".
        sentence = noted[0].name + QStringLiteral(" reads against the Masoretic Text in ") + QString::number(noted[0].verses)
                   + QStringLiteral(" of ") + QString::number(verseCount) + QStringLiteral(" verses here");
        if (noted.size() > 1)
            sentence += QStringLiteral(", and ") + noted[1].name + QStringLiteral(" in ") + QString::number(noted[1].verses);
    }
    QString pointer;
    if (noted.size() > 1)
        pointer = QStringLiteral("the hollow dots on those rows");
    else
        pointer = (verseCount == 1 ? QStringLiteral("the hollow dot") : QStringLiteral("the hollow dots"))
                  + QStringLiteral(" on that row");
    // The names begin with a lower-case "the" to fit mid-sentence, so the first letter is raised
    // here. Indexing [0] relies on the early return above, which leaves at least one name in the
    // sentence.
    sentence[0] = sentence[0].toUpper();
    return sentence + QStringLiteral(" \u2014 ") + pointer + QStringLiteral(", per ") + _who(basis.sources(), true)
           + QLatin1Char('.');
}

QString EditionTextBasisNotes::_who(const QList<TextBasisSource> &sources, bool possessive)
{
    const bool bsb = sources.contains(TextBasisSource::bsb);
    const bool rotherham = sources.contains(TextBasisSource::rotherham);
    if (bsb && rotherham)
        return possessive ? QStringLiteral("the BSB translators\u2019 and Rotherham\u2019s (1902) notes")
                          : QStringLiteral("the translator");
    if (rotherham)
        return possessive ? QStringLiteral("Rotherham\u2019s notes (1902)") : QStringLiteral("Rotherham");
    // Reached with the BSB alone and also with an empty source list, so the credit is never blank.
    return possessive ? QStringLiteral("the BSB translators\u2019 notes") : QStringLiteral("the BSB");
}

} // namespace lectorio
