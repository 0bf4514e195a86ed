#pragma once

// The little of the study data a passage card shows: a passage, its topics,
// its links and its notes, and word when they change.

#include "models/study/bible_passage.h"
#include "models/study/reference_link.h"
#include "models/study/study_note.h"
#include "models/study/topic.h"

#include <QList>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace lectorio {

class PassageStudySource {
public:
    virtual ~PassageStudySource() = default;

    [[nodiscard]] virtual std::optional<BiblePassage> getPassageById(const QString &passageId) const = 0;
    [[nodiscard]] virtual QList<Topic> getTopicsForPassage(const QString &passageId) const = 0;
    [[nodiscard]] virtual QList<ReferenceLink> getReferencesForPassage(const QString &passageId) const = 0;
    [[nodiscard]] virtual QList<StudyNote> getNotesForPassage(const QString &passageId) const = 0;
    // Calls `onChange` after every change until `context` is destroyed.
    virtual QMetaObject::Connection onChanged(QObject *context, std::function<void()> onChange) = 0;
};

} // namespace lectorio
