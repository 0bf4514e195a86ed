#pragma once

#include "services/study/personal_links/personal_links_storage.h"
#include "models/study/personal_hymn_ref.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The user's links from a hymn to a verse range, stored under the user's
// "personal_hymn_refs_v1" and synced as "personal_hymn_refs".
class PersonalHymnRefsStore final : public QObject {
    Q_OBJECT
public:
    static inline const QString kKey = QStringLiteral("personal_hymn_refs_v1");
    static inline const QString kCollection = QStringLiteral("personal_hymn_refs");

    explicit PersonalHymnRefsStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    [[nodiscard]] const QList<PersonalHymnRef> &refs() const { return _refs; }
    // The links whose range covers the verse (same book id), in list order.
    [[nodiscard]] QList<PersonalHymnRef> forVerse(const QString &bookId, int chapter, int verse) const;
    // The first link of that hymn and book whose range overlaps (or touches) the span.
    [[nodiscard]] std::optional<PersonalHymnRef> findOverlappingRef(const QString &hymnId,
                                                                   const PersonalVerseSpan &span) const;

    // Loads once (until reload), then notifies and starts a sync.
    QCoro::Task<> initialize();
    // Forgets the loaded mark and loads again from the current user's key.
    QCoro::Task<> reload();
    // Merges with the synced rows; nothing when signed out or on failure.
    QCoro::Task<> syncFromRemote();
    // None, changing nothing, when an overlapping link of the hymn exists.
    QCoro::Task<std::optional<PersonalHymnRef>> add(QString hymnId, PersonalVerseSpan span);

    // Assigns the synced list, saves it and notifies.
    QCoro::Task<> _applyMerged(QList<PersonalHymnRef> merged);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> _persist();

    QList<PersonalHymnRef> _refs;
    bool _loaded = false;
};

} // namespace lectorio
