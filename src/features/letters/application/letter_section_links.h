#pragma once

// The user's own material on a letter section: a saved passage linked to it
// (with the message that reports it), the section's topic tags, and what the
// section picker lists.

#include "models/letters/letter_body.h"
#include "models/study/bible_passage.h"
#include "models/study/topic.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class PersonalLetterRefsStore;
class PersonalLetterTopicsStore;

// Links the passage to the anchor; "Linked <label> → <passage>", or
// "Already linked to <passage>" when an overlapping link exists; none when
// the passage's book is not known.
QCoro::Task<std::optional<QString>> linkLetterPassage(QPointer<PersonalLetterRefsStore> store, BiblePassage passage,
                                                      QString anchorId, QString anchorLabel, QString letterId);

// The study topics sorted by name, those whose name holds the query (trimmed, any case).
[[nodiscard]] QList<Topic> letterTagCandidates(QList<Topic> topics, const QString &query);
// Tags the topic on the anchor, or untags it when it was tagged.
QCoro::Task<> toggleLetterSectionTopic(QPointer<PersonalLetterTopicsStore> store, QString letterId, QString anchorId,
                                       QString anchorLabel, QString topicId);

// The trimmed label, or "Section <n>" (n from 1) for an absent or blank one.
[[nodiscard]] QString letterSectionPickerLabel(const LetterSection &section, int index);
// The first paragraph trimmed, cut to 90 characters with "…".
[[nodiscard]] QString letterSectionSnippet(const LetterSection &section);

} // namespace lectorio
