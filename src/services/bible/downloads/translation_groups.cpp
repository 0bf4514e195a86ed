/*
 * Sorts the translation catalogue into titled groups for display and filters it for pickers.
 * groupTranslations asks translationGroup for each entry's title, collects equal titles in input
 * order, then moves the fixed titles to the front.
 */
#include "services/bible/downloads/translation_groups.h"

#include <algorithm>

namespace lectorio {

QString translationGroup(const BibleTranslation &translation)
{
    // An empty group name counts as none and falls through to the language.
    if (translation.group && !translation.group->isEmpty())
        return *translation.group;
    const QString &language = translation.language;
    if (language == QLatin1String("es"))
        return QStringLiteral("Spanish");
    if (language == QLatin1String("grc"))
        return QStringLiteral("Greek NT");
    if (language == QLatin1String("hbo"))
        return QStringLiteral("Hebrew OT");
    if (language == QLatin1String("la"))
        return QStringLiteral("Latin");
    return QStringLiteral("English");
}

QList<TranslationGroup> groupTranslations(const QList<BibleTranslation> &translations)
{
    QList<TranslationGroup> seen;
    for (const BibleTranslation &translation : translations) {
        const QString title = translationGroup(translation);
        // A linear search keeps the groups in first-seen order, which a hash would lose.
        auto group = std::find_if(seen.begin(), seen.end(), [&](const TranslationGroup &g) { return g.title == title; });
        if (group == seen.end())
            seen.append({title, {translation}});
        else
            group->translations.append(translation);
    }
    // Septuagint has no language rule above; it arises only from an entry's own group.
    static const QStringList fixedOrder{QStringLiteral("English"),  QStringLiteral("Spanish"),
                                        QStringLiteral("Septuagint"), QStringLiteral("Greek NT"),
                                        QStringLiteral("Hebrew OT"),  QStringLiteral("Latin")};
    const auto rank = [](const TranslationGroup &group) {
        const qsizetype at = fixedOrder.indexOf(group.title);
        // Every unlisted title gets rank 6, after Latin at 5. Equal ranks keep their order under
        // the stable sort: Other, Latin, English becomes English, Latin, Other.
        return at < 0 ? fixedOrder.size() : at;
    };
    std::stable_sort(seen.begin(), seen.end(),
                     [&](const TranslationGroup &a, const TranslationGroup &b) { return rank(a) < rank(b); });
    return seen;
}

QList<BibleTranslation> pickerTranslations(bool wholeCanonOnly)
{
    QList<BibleTranslation> listed;
    for (const BibleTranslation &translation : bibleTranslations())
        if (!wholeCanonOnly || translation.coversWholeCanon)
            listed.append(translation);
    return listed;
}

} // namespace lectorio
