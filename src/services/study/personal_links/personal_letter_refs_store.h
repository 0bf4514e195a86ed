#pragma once

#include "services/study/personal_links/personal_links_storage.h"
#include "models/study/personal_letter_ref.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The user's links from a letter, or a section of it, to a verse range,
// stored under the user's "personal_letter_refs_v1" and synced as
// "personal_letter_refs".
class PersonalLetterRefsStore final : public QObject {
    Q_OBJECT
public:
    static inline const QString kKey = QStringLiteral("personal_letter_refs_v1");
    static inline const QString kCollection = QStringLiteral("personal_letter_refs");

    explicit PersonalLetterRefsStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    [[nodiscard]] const QList<PersonalLetterRef> &refs() const { return _refs; }
    // The links whose range covers the verse (same book id), in list order.
    [[nodiscard]] QList<PersonalLetterRef> forVerse(const QString &bookId, int chapter, int verse) const;
    [[nodiscard]] QList<PersonalLetterRef> forLetter(const QString &letterId) const;
    // The first link of that letter, section (none matching none) and book
    // whose range overlaps (or touches) the span.
    [[nodiscard]] std::optional<PersonalLetterRef> findOverlappingRef(const QString &letterId,
                                                                     const PersonalVerseSpan &span,
                                                                     const std::optional<QString> &sectionId = {}) const;

    // Loads once (until reload), then notifies and starts a sync.
    QCoro::Task<> initialize();
    // Forgets the loaded mark and loads again from the current user's key.
    QCoro::Task<> reload();
    // Merges with the synced rows; nothing when signed out or on failure.
    QCoro::Task<> syncFromRemote();
    // None, changing nothing, when an overlapping link exists.
    QCoro::Task<std::optional<PersonalLetterRef>> add(QString letterId, PersonalVerseSpan span,
                                                      std::optional<QString> sectionId = std::nullopt,
                                                      std::optional<QString> sectionLabel = std::nullopt);
    // Nothing at all for an unknown id.
    QCoro::Task<> remove(QString linkId);

    // Assigns the synced list, saves it and notifies.
    QCoro::Task<> _applyMerged(QList<PersonalLetterRef> merged);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> _persist();

    QList<PersonalLetterRef> _refs;
    bool _loaded = false;
};

} // namespace lectorio
