#include "services/word_study/strong_renderings.h"

#include "services/word_study/study_letters.h"
#include "services/word_study/word_study_service.h"

#include <QHash>

#include <algorithm>

namespace lectorio {

bool tokenMatches(const ParsedUsfmBook &book, const ParsedUsfmBook::Token &token, StudyMatch match,
                  const QString &value)
{
    if (match == StudyMatch::strong)
        return token.strong != 0 && book.string(token.strong) == value;
    return book.string(token.normalized) == value;
}

bool verseMatches(const ParsedUsfmBook &book, const ParsedUsfmBook::Verse &verse, StudyMatch match,
                  const QString &value)
{
    for (quint32 t = verse.firstToken; t < verse.firstToken + verse.tokenCount; ++t)
        if (tokenMatches(book, book.tokenAt(t), match, value))
            return true;
    return false;
}

QStringList verseRenderings(const ParsedUsfmBook &book, const ParsedUsfmBook::Verse &verse, StudyMatch match,
                            const QString &value)
{
    QStringList renderings;
    for (quint32 t = verse.firstToken; t < verse.firstToken + verse.tokenCount; ++t) {
        const ParsedUsfmBook::Token &token = book.tokenAt(t);
        if (!tokenMatches(book, token, match, value))
            continue;
        const QString surface = trimmedToStudyLetters(book.surface(token)).trimmed();
        if (!surface.isEmpty() && !renderings.contains(surface))
            renderings.push_back(surface);
    }
    std::sort(renderings.begin(), renderings.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b) < 0; });
    return renderings;
}

QList<WordRenderingStat> countRenderings(const QList<QStringList> &renderingsPerVerse)
{
    QList<WordRenderingStat> stats;
    QHash<QString, qsizetype> places;
    for (const QStringList &renderings : renderingsPerVerse)
        for (const QString &rendering : renderings) {
            if (WordStudyService::normalizeWord(rendering).isEmpty())
                continue;
            const QString key = rendering.toLower();
            const auto place = places.constFind(key);
            if (place == places.constEnd()) {
                places.insert(key, stats.size());
                stats.push_back({key, 1});
            } else {
                ++stats[*place].count;
            }
        }
    std::stable_sort(stats.begin(), stats.end(), [](const auto &a, const auto &b) { return a.count > b.count; });
    return stats;
}

} // namespace lectorio
