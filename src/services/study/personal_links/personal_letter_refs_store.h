#pragma once

#include "models/study/personal_letter_ref.h"
#include "services/study/personal_links/personal_links_store.h"

#include <optional>

namespace lectorio {

class PersonalLetterRefsStore;
using PersonalLetterRefsBase = PersonalLinksStore<PersonalLetterRefsStore, PersonalLetterRef>;

// The user's links from a letter, or a section of it, to a verse range,
// stored under the user's "personal_letter_refs_v1" and synced as
// "personal_letter_refs".
class PersonalLetterRefsStore final : public PersonalLetterRefsBase {
    Q_OBJECT
public:
    static inline const QString kKey = QStringLiteral("personal_letter_refs_v1");
    static inline const QString kCollection = QStringLiteral("personal_letter_refs");
    static constexpr const char *kLogTag = "PersonalLetterRefs";

    explicit PersonalLetterRefsStore(QObject *parent = nullptr);

    [[nodiscard]] QList<PersonalLetterRef> forLetter(const QString &letterId) const;
    // The first link of that letter, section (none matching none) and book
    // whose range overlaps (or touches) the span.
    [[nodiscard]] std::optional<PersonalLetterRef> findOverlappingRef(const QString &letterId,
                                                                     const PersonalVerseSpan &span,
                                                                     const std::optional<QString> &sectionId = {}) const;
    // None, changing nothing, when an overlapping link exists.
    QCoro::Task<std::optional<PersonalLetterRef>> add(QString letterId, PersonalVerseSpan span,
                                                      std::optional<QString> sectionId = std::nullopt,
                                                      std::optional<QString> sectionLabel = std::nullopt);
    // Nothing at all for an unknown id.
    QCoro::Task<> remove(QString linkId);
};

} // namespace lectorio
