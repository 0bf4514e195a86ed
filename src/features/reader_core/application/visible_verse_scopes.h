#pragma once

// What the reader knows of each verse whose text it has built: the verse
// and its tokens, in the order the verses were first built.

#include "services/bible/original_text/verse_tokens.h"

#include <QHash>
#include <QList>
#include <QString>

namespace lectorio {

struct VisibleVerseSelectionScope {
    QString verseId;
    QString translationId;
    QString book;
    int chapter = 0;
    int verse = 0;
    QList<VerseInteractiveToken> tokens;
    friend bool operator==(const VisibleVerseSelectionScope &, const VisibleVerseSelectionScope &) = default;
};

class VisibleVerseScopes final {
public:
    // A verse built again keeps its place in the order.
    void put(VisibleVerseSelectionScope scope);
    void remove(const QString &verseId);
    void clear();

    [[nodiscard]] const VisibleVerseSelectionScope *find(const QString &verseId) const;
    [[nodiscard]] const QList<QString> &order() const { return _order; }
    [[nodiscard]] bool isEmpty() const { return _order.isEmpty(); }

private:
    QList<QString> _order;
    QHash<QString, VisibleVerseSelectionScope> _scopes;
};

} // namespace lectorio
