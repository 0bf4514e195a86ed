/*
 * Finds the words of a verse that match a Strong's number or a normalised word, and counts how
 * often each rendering is used. verseRenderingGroups gathers the surfaces of one verse into
 * occurrences; countRenderings takes such groups, from as many verses as the caller likes, and
 * picks one word to stand for each. tokenMatches is the single test behind all the verse
 * functions.
 */
#include "services/word_study/strong_renderings.h"

#include "services/word_study/study_letters.h"
#include "services/word_study/word_study_service.h"

#include <QHash>

#include <algorithm>

namespace lectorio {
namespace {

// The share of a word's uses written with a capital that marks it a name.
constexpr double kNameShare = 0.95;

} // namespace

bool tokenMatches(const ParsedUsfmBook &book, const ParsedUsfmBook::Token &token, StudyMatch match,
                  const QString &value)
{
    // A strong index of 0 means the token has no number, so it is ruled out before the string is
    // looked up.
    if (match == StudyMatch::strong)
        return token.strong != 0 && book.string(token.strong) == value;
    // The value must already be in normalised form, as it is compared unchanged.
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

QList<QStringList> verseRenderingGroups(const ParsedUsfmBook &book, const ParsedUsfmBook::Verse &verse,
                                       StudyMatch match, const QString &value)
{
    // Token positions are used as byte offsets, so the gaps are cut from UTF-8. In a QString they
    // would shift after a character such as "’", which is one unit there but three bytes here.
    const QByteArray line = book.verseText(verse).toUtf8();
    // Two word markers with only spaces between them: "\w a|…\w* \w b|…\w*".
    const auto adjoining = [&](const ParsedUsfmBook::Token &before, const ParsedUsfmBook::Token &after) {
        // Such a token carries a marker in place of a length, so the gap beside it cannot be
        // measured.
        if (before.surfaceLength == ParsedUsfmBook::kInterned || after.surfaceLength == ParsedUsfmBook::kInterned)
            return false;
        // Book offsets become offsets in this verse: with textStart 100, a word at 110 of length 4
        // ends at 14.
        const qsizetype from = qsizetype(before.surfaceStart + before.surfaceLength - verse.textStart);
        const QByteArray gap = line.mid(from, qsizetype(after.surfaceStart - verse.textStart) - from);
        const qsizetype closed = gap.indexOf("\\w*");
        const qsizetype opened = gap.lastIndexOf("\\w ");
        if (closed < 0 || opened < closed + 3)
            return false;
        // Nothing at all between the markers also passes, as 0 equals 0; a comma or another word
        // does not.
        const QByteArray between = gap.mid(closed + 3, opened - closed - 3);
        return between.count(' ') == between.size();
    };
    QList<QStringList> groups;
    const ParsedUsfmBook::Token *previous = nullptr; // the last token, when it matched
    for (quint32 t = verse.firstToken; t < verse.firstToken + verse.tokenCount; ++t) {
        const ParsedUsfmBook::Token &token = book.tokenAt(t);
        if (!tokenMatches(book, token, match, value)) {
            previous = nullptr;
            continue;
        }
        // The first match after a token that did not match always opens a group, so groups.back()
        // below exists. Literal matches are never joined.
        if (!previous || match == StudyMatch::literal || !adjoining(*previous, token))
            groups.push_back({});
        previous = &token;
        // A surface without letters adds nothing, but its group stays and may be empty;
        // countRenderings passes over it.
        if (const QString surface = trimmedToStudyLetters(book.surface(token)).trimmed(); !surface.isEmpty())
            groups.back().push_back(surface);
    }
    return groups;
}

QList<WordRenderingStat> countRenderings(const QList<QStringList> &occurrences)
{
    struct Word {
        int uses = 0;
        int capitals = 0;
        QString capitalised; // as first seen with a capital
    };
    QHash<QString, Word> words;
    // Used only to choose a group's word; "god’s" and "god" still get separate entries in the
    // result.
    QHash<QString, int> baseUses; // "God’s" counted with "God"
    const auto keyOf = [](const QString &surface) {
        return WordStudyService::normalizeWord(surface).isEmpty() ? QString() : surface.toLower();
    };
    const auto baseOf = [](QString key) {
        for (const QString &ending : {QStringLiteral("\u2019s"), QStringLiteral("'s")})
            if (key.endsWith(ending))
                return key.chopped(ending.size());
        return key;
    };
    // All uses are totalled before any group is judged, since the choice below compares totals
    // over the whole input.
    for (const QStringList &group : occurrences)
        for (const QString &surface : group)
            if (const QString key = keyOf(surface); !key.isEmpty()) {
                Word &word = words[key];
                ++word.uses;
                ++baseUses[baseOf(key)];
                if (surface.front().isUpper() && word.capitals++ == 0)
                    word.capitalised = surface;
            }
    QList<WordRenderingStat> stats;
    QHash<QString, qsizetype> places;
    for (const QStringList &group : occurrences) {
        QString head;
        for (const QString &surface : group)
            if (const QString key = keyOf(surface);
                !key.isEmpty() && (head.isEmpty() || baseUses.value(baseOf(key)) > baseUses.value(baseOf(head))))
                head = key;
        if (head.isEmpty())
            continue;
        const auto place = places.constFind(head);
        if (place != places.constEnd()) {
            ++stats[*place].count;
            continue;
        }
        places.insert(head, stats.size());
        // Written with a capital nearly always: a name ("God", but for a few "god"s), not a
        // word that often opens a sentence ("Thus").
        const Word &word = words.value(head);
        // With 100 uses, 96 capitals pass (95 <= 96) and the capital stays; with 10 uses, 4 do not
        // (9.5 > 4). A word used once with a capital keeps it.
        stats.push_back({kNameShare * word.uses <= word.capitals ? word.capitalised : head, 1});
    }
    // Sorted only now, because places holds positions in stats while the groups are counted.
    std::stable_sort(stats.begin(), stats.end(), [](const auto &a, const auto &b) { return a.count > b.count; });
    return stats;
}

} // namespace lectorio
