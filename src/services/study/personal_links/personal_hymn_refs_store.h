#pragma once

#include "models/study/personal_hymn_ref.h"
#include "services/study/personal_links/personal_links_store.h"

#include <optional>

namespace lectorio {

class PersonalHymnRefsStore;
using PersonalHymnRefsBase = PersonalLinksStore<PersonalHymnRefsStore, PersonalHymnRef>;

// The user's links from a hymn to a verse range, stored under the user's
// "personal_hymn_refs_v1" and synced as "personal_hymn_refs".
class PersonalHymnRefsStore final : public PersonalHymnRefsBase {
    Q_OBJECT
public:
    static inline const QString kKey = QStringLiteral("personal_hymn_refs_v1");
    static inline const QString kCollection = QStringLiteral("personal_hymn_refs");
    static constexpr const char *kLogTag = "PersonalHymnRefs";

    explicit PersonalHymnRefsStore(QObject *parent = nullptr);

    // The first link of that hymn and book whose range overlaps (or touches) the span.
    [[nodiscard]] std::optional<PersonalHymnRef> findOverlappingRef(const QString &hymnId,
                                                                   const PersonalVerseSpan &span) const;
    // None, changing nothing, when an overlapping link of the hymn exists.
    QCoro::Task<std::optional<PersonalHymnRef>> add(QString hymnId, PersonalVerseSpan span);
};

} // namespace lectorio
