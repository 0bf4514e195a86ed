#include "features/lexeme_analysis/application/author_share.h"

#include "services/bible/bible_book_table.h"

#include <algorithm>

namespace lectorio {
namespace {

constexpr double kDenserRatio = 1.5;

QList<LexemeAuthorGroup> newTestamentAuthorGroups()
{
    return {
        {QStringLiteral("Gospels & Acts"), {"matthew", "mark", "luke", "john", "acts"}, 0},
        {QStringLiteral("Pauline"),
         {"romans", "1-corinthians", "2-corinthians", "galatians", "ephesians", "philippians", "colossians",
          "1-thessalonians", "2-thessalonians", "1-timothy", "2-timothy", "titus", "philemon"},
         1},
        {QStringLiteral("Hebrews & General"), {"hebrews", "james", "1-peter", "2-peter", "jude"}, 2},
        {QStringLiteral("Johannine Letters"), {"1-john", "2-john", "3-john"}, 3},
        {QStringLiteral("Revelation"), {"revelation"}, 4},
    };
}

QList<LexemeAuthorGroup> oldTestamentAuthorGroups()
{
    const BibleCanonDivision divisions[] = {BibleCanonDivision::pentateuch, BibleCanonDivision::historical,
                                            BibleCanonDivision::wisdomPoetry, BibleCanonDivision::majorProphets,
                                            BibleCanonDivision::minorProphets};
    QList<LexemeAuthorGroup> groups;
    for (const BibleCanonDivision division : divisions) {
        LexemeAuthorGroup group{.label = canonDivisionLabel(division), .order = int(groups.size())};
        for (const BibleBookEntry &book : bibleBookTable())
            if (divisionForBookId(QString::fromLatin1(book.id)) == division)
                group.books.push_back(QString::fromLatin1(book.id));
        groups.push_back(std::move(group));
    }
    return groups;
}

// The first group, in group order, with the strictly greatest value.
const AuthorGroupStat *authorLeader(const QList<AuthorGroupStat> &groups, double (AuthorGroupStat::*value)() const)
{
    const AuthorGroupStat *leader = nullptr;
    for (const AuthorGroupStat &group : groups)
        if (!leader || (group.*value)() > (leader->*value)())
            leader = &group;
    return leader;
}

} // namespace

double AuthorGroupStat::share() const { return lexemeTotal == 0 ? 0.0 : double(count) / double(lexemeTotal); }

double AuthorGroupStat::rate() const { return words == 0 ? 0.0 : double(count) / double(words) * 1000.0; }

const QList<LexemeAuthorGroup> &AuthorShare::groupsFor(const QString &corpusName)
{
    static const QList<LexemeAuthorGroup> newTestament = newTestamentAuthorGroups();
    static const QList<LexemeAuthorGroup> oldTestament = oldTestamentAuthorGroups();
    return corpusName == LexemeIndex::kGreek ? newTestament : oldTestament;
}

AuthorShare AuthorShare::from(const LexemeStats &stats)
{
    AuthorShare share;
    for (const LexemeAuthorGroup &group : groupsFor(stats.corpus.name)) {
        AuthorGroupStat stat{.group = group, .lexemeTotal = stats.record.count};
        for (const QString &book : group.books) {
            stat.count += stats.record.books.value(book);
            stat.words += stats.corpus.books.value(book);
        }
        if (stat.words > 0)
            share.groups.push_back(std::move(stat));
    }
    return share;
}

QList<AuthorGroupStat> AuthorShare::attested() const
{
    QList<AuthorGroupStat> out;
    for (const AuthorGroupStat &group : groups)
        if (group.count > 0)
            out.push_back(group);
    return out;
}

QList<AuthorGroupStat> AuthorShare::byShare() const
{
    QList<AuthorGroupStat> out = attested();
    std::stable_sort(out.begin(), out.end(),
                     [](const AuthorGroupStat &a, const AuthorGroupStat &b) { return a.share() > b.share(); });
    return out;
}

bool AuthorShare::orderFlips() const
{
    const QList<AuthorGroupStat> present = attested();
    if (present.size() < 2)
        return false;
    return authorLeader(present, &AuthorGroupStat::share)->group.label !=
           authorLeader(present, &AuthorGroupStat::rate)->group.label;
}

std::optional<QString> AuthorShare::caption() const
{
    const QList<AuthorGroupStat> present = attested();
    if (present.isEmpty())
        return std::nullopt;
    const AuthorGroupStat &shareLeader = *authorLeader(present, &AuthorGroupStat::share);
    const AuthorGroupStat &densityLeader = *authorLeader(present, &AuthorGroupStat::rate);
    const int percent = lexemePercent(shareLeader.share());
    if (shareLeader.group.label == densityLeader.group.label)
        return QStringLiteral("Mostly %1 — %2% of all uses, and the densest too.").arg(shareLeader.group.label).arg(percent);
    QString tail;
    if (shareLeader.rate() != 0.0) {
        const double ratio = densityLeader.rate() / shareLeader.rate();
        if (ratio >= kDenserRatio)
            tail = QStringLiteral(" — about %1x as dense").arg(ratio, 0, 'f', 1);
    }
    return QStringLiteral("%1 has %2% of all uses, but %3 uses it far more thickly%4.")
        .arg(shareLeader.group.label)
        .arg(percent)
        .arg(densityLeader.group.label, tail);
}

} // namespace lectorio
