#pragma once

// The journal store's side of the sync: the merge with the pulled rows, the
// upload of transcripts that never reached the backend, and the pull of one
// sermon's transcripts. Every step after a wait checks that the store still
// holds the namespace it started with, so one user's rows never reach
// another's journal.

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

class JournalStore;

class JournalStoreSync final {
public:
    JournalStoreSync() = delete;

    static QCoro::Task<> syncFromRemote(QPointer<JournalStore> store);
    static QCoro::Task<> ensureTranscript(QPointer<JournalStore> store, QString id);
    // Upserts, one at a time, each sermon with a transcript not yet pushed
    // (and those in `revived`, whose rows were tombstones).
    static QCoro::Task<> _transcriptCatchUp(QPointer<JournalStore> store, QString key, QSet<QString> revived);
    // Pushes every entry but those changed on the backend since the version
    // `held` names, and records those the backend took.
    static QCoro::Task<> _pushAll(QPointer<JournalStore> store, QString key, QHash<QString, qint64> held);
};

} // namespace lectorio
