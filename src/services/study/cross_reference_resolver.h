#pragma once

// Cross-reference rows made displayable: the target's book name and text,
// and comparison keys that hide the targets a study already links to.

#include "models/bible/bible_reference.h"
#include "models/bible/cross_reference.h"

#include <QList>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleJsonService;
class BibleStudyStore;

struct ResolvedXref final {
    CrossReference xref;
    // The "kjv" name of the target book, else the row's raw book id.
    QString bookName;
    QString text;

    // "Romans 5:8", or "1 John 4:9-10" for a range.
    [[nodiscard]] QString label() const;
};

// What the connect sheet of a new study offers.
struct NewStudyConnectData final {
    // "Genesis 1:3", or "Genesis 1:3–5".
    QString sourceLabel;
    QString bookId;
    BibleReference reference;
    // One to twelve, most votes first.
    QList<ResolvedXref> suggestions;
};

// The book id of a book id or display name (any case, blanks around it):
// the "kjv" index alone when it is loaded, else every loaded index in load order.
[[nodiscard]] std::optional<QString> resolveCrossRefBookId(const QString &bookNameOrId);
// "john|3|16|16": the book trimmed and lower-cased, then the numbers.
[[nodiscard]] QString refKey(const QString &book, int chapter, int firstVerse, int lastVerse);
// The row with its "kjv" book name and no text; the "kjv" index must be loaded.
[[nodiscard]] ResolvedXref resolveCrossRefLabel(const BibleJsonService &text, const CrossReference &xref);
// The target verses, numbered when a range; empty on any failure.
[[nodiscard]] QCoro::Task<QString> crossRefText(BibleJsonService &text, CrossReference xref,
                                                QString translationId = QStringLiteral("kjv"));
[[nodiscard]] QCoro::Task<ResolvedXref> resolveCrossRef(BibleJsonService &text, CrossReference xref,
                                                        QString translationId);
// The keys of every saved passage linked to the passage, in either direction.
[[nodiscard]] QSet<QString> linkedTargetKeys(const BibleStudyStore &store, const QString &passageId);

} // namespace lectorio
