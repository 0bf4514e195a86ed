/*
 * Builds the backend-style rows that the sermon tests parse, cache and show. Two small lambdas
 * shape the row and its link, a loop fills the large tradition, and single calls add the edge
 * cases.
 */
#include "suggested_sermon_rows.h"

#include <QString>

namespace lectorio::test {

Json suggestedSermonFixtureRows()
{
    Json rows = Json::array();
    const auto add = [&rows](const QString &url, const QString &title, const QString &speaker, const QString &source,
                             const char *kind) {
        // The size is read before the row is added, so the first row gets 30 and the thirtieth 1.
        rows.push_back(Json{{"url", url},
                            {"title", title},
                            {"speaker", speaker},
                            {"source", source},
                            {"passage", "Romans 8:28"},
                            {"kind", kind},
                            {"sort_order", 30 - int(rows.size())}});
    };
    // Padding to three digits makes eleven-character ids: 7 becomes "sermonId007".
    const auto link = [](int n) {
        return QStringLiteral("https://www.youtube.com/watch?v=sermonId%1").arg(n, 3, 10, QLatin1Char('0'));
    };
    const char *kinds[] = {"sermon", "lecture", "debate", "qa", "interview"};
    // Row 25, for example, gets Speaker 5 (25 % 7 + 1), Reformed Channel 5 (24 % 10 + 1) and
    // kinds[0], "sermon".
    for (int i = 1; i <= 25; ++i)
        add(link(i), QStringLiteral("Grace in the Psalms, part %1").arg(i), QStringLiteral("Speaker %1").arg(i % 7 + 1),
            QStringLiteral("Reformed Channel %1").arg((i - 1) % 10 + 1), kinds[i % 5]);
    add(link(26), QStringLiteral("Law and Gospel"), QStringLiteral("Speaker 8"), QStringLiteral("Lutheran Channel 1"), "panel");
    add(link(27), QStringLiteral("Evensong reflections"), QString(), QStringLiteral("Anglican Channel 2"), "sermon");
    add(link(28), QStringLiteral("The Jesus Prayer"), QStringLiteral("Speaker 9"), QStringLiteral("Orthodox Channel 1"), "lecture");
    add(link(29), QString(), QStringLiteral("Speaker 1"), QStringLiteral("Reformed Channel 1"), "sermon");
    add(QStringLiteral("https://example.org/sermons/30"), QStringLiteral("Not a video"), QString(),
        QStringLiteral("Reformed Channel 2"), "sermon");
    return rows;
}

} // namespace lectorio::test
