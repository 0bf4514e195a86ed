#pragma once

#include "services/lexicon/index/lexeme_stats.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct LexemeAuthorGroup final {
    QString label;
    QStringList books;
    int order = 0;
};

struct AuthorGroupStat final {
    LexemeAuthorGroup group;
    int count = 0;
    qint64 words = 0;
    int lexemeTotal = 0;

    [[nodiscard]] double share() const;
    [[nodiscard]] double rate() const;
};

// How a lexeme's uses fall across groups of biblical authors: the New
// Testament's five writer groups, or the Old Testament's five divisions.
struct AuthorShare final {
    QList<AuthorGroupStat> groups; // those with words, in group order

    [[nodiscard]] static AuthorShare from(const LexemeStats &stats);
    [[nodiscard]] static const QList<LexemeAuthorGroup> &groupsFor(const QString &corpusName);

    [[nodiscard]] QList<AuthorGroupStat> attested() const;
    [[nodiscard]] QList<AuthorGroupStat> byShare() const;
    [[nodiscard]] bool orderFlips() const;
    [[nodiscard]] std::optional<QString> caption() const;
};

} // namespace lectorio
