#pragma once

// What the program holds about one verse for the assistant: installed
// commentaries, hymns, the user's verse notes, confession sections and
// letters. The study store's sources are read at once; confessions and
// letters need catalogues and load asynchronously.

#include "services/ai_chat/verse_reference_detection.h"
#include "models/letters/letter_library.h"
#include "models/study/personal_letter_ref.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class BibleJsonService;

class BibleStudyStore;
class PersonalLetterRefsStore;

struct AssistantSourceItem final {
    QString title;
    std::optional<QString> subtitle;
    // None for sources that open at the verse itself.
    std::optional<QString> route;
    // A letter author's portrait.
    std::optional<QString> portraitPath;
    // Traditions; may be empty.
    QStringList tags;

    friend bool operator==(const AssistantSourceItem &, const AssistantSourceItem &) = default;
};

struct AssistantSources final {
    QList<AssistantSourceItem> commentaries;
    QList<AssistantSourceItem> confessions;
    QList<AssistantSourceItem> notes;
    QList<AssistantSourceItem> hymns;
    QList<AssistantSourceItem> letters;

    [[nodiscard]] AssistantSources copyWith(QList<AssistantSourceItem> newConfessions,
                                            QList<AssistantSourceItem> newLetters) const;
};

// Commentaries, notes and hymns of the verse's book, chapter and first verse;
// confessions and letters empty.
[[nodiscard]] AssistantSources assistantSourcesSync(const BibleStudyStore &study, const BibleJsonService *text,
                                                    const DetectedVerse &verse);

// Every list filled; an error of either lookup reaches the caller. Gone
// stores count as holding nothing.
QCoro::Task<AssistantSources> loadAssistantSources(QPointer<BibleStudyStore> study,
                                                   QPointer<PersonalLetterRefsStore> letterRefs,
                                                   const BibleJsonService *text, DetectedVerse verse);

// One item per confession section whose proof texts cite the verse, routed
// to the reader at that section.
QCoro::Task<QList<AssistantSourceItem>> assistantConfessionsFor(DetectedVerse verse);

// The letters the catalogue cites for the verse, in its order, then those
// the user linked to it; each letter once, only letters the catalogue holds.
QCoro::Task<QList<AssistantSourceItem>> lettersForVerse(QPointer<PersonalLetterRefsStore> store, DetectedVerse verse);
// The same over a loaded catalogue and the user's links that cover the verse.
[[nodiscard]] QList<AssistantSourceItem> lettersCoveringVerse(const LetterLibrary &library,
                                                              const QList<PersonalLetterRef> &userLinks,
                                                              const DetectedVerse &verse);

// The book's name in the "kjv" index, or the id without the text service or
// when that is not loaded or lacks the book (the commentary indexes are keyed
// by book names).
[[nodiscard]] QString assistantSourceBookName(const BibleJsonService *text, const QString &bookId);

} // namespace lectorio
