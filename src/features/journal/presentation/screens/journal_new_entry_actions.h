#pragma once

// Every new-entry choice of the journal ends here: the entry of the kind is
// made and opened, or first what the kind needs is asked for (a passage, a
// video link, an audio file, a recording). Sermon ingests start without
// being waited for.

#include "features/journal/domain/journal_entry_kind.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleJsonService;
class BibleStudyStore;
class JournalStore;
class Router;

struct JournalNewEntryContext {
    QPointer<QWidget> screen;
    QPointer<JournalStore> journal;
    QPointer<BibleStudyStore> studies;
    QPointer<Router> router;
    // The Bible study's passage picker reads the books through it; none starts no study.
    BibleJsonService *text = nullptr;
};

inline const QString kJournalRecordingUnsupported = QStringLiteral("Recording isn't available here \u2014 try Upload Audio.");
inline const QString kJournalMicrophoneRefused = QStringLiteral("Microphone access is needed to record.");

// Completes when the kind's action has done its part; every step after a
// wait is skipped once the screen is gone.
QCoro::Task<> handleNewJournalEntry(JournalNewEntryContext context, JournalEntryKind kind);

} // namespace lectorio
