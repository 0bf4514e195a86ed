#pragma once

// The user's sermon journal: entries kept in memory and under the per-user
// key "journal_entries_v1" (one JSON array, rewritten on every change), each
// change handed to the backend table user_journal_entries.

#include "features/journal/domain/journal_entry.h"
#include "services/sync/unsent_study_edits.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class JournalStore final : public QObject {
    Q_OBJECT
public:
    // Starts loading the current user's entries at once.
    explicit JournalStore(QObject *parent = nullptr);

    // Latest `updatedAt` first; entries of equal times keep their stored order.
    [[nodiscard]] QList<JournalEntry> entries() const;
    [[nodiscard]] std::optional<JournalEntry> byId(const QString &id) const;

    // Reads the current namespace's entries, pushed transcripts and pending
    // removals, notifies, and starts a sync without waiting for it.
    QCoro::Task<> load();
    // Each completes when its local save has; the remote call runs on.
    QCoro::Task<> addEntry(JournalEntry entry);
    // Stored exactly as given; nothing at all for an unknown id.
    QCoro::Task<> updateEntry(JournalEntry entry);
    // A null content keeps the old one, a blank title the old title; moves the entry first.
    QCoro::Task<> updateContent(QString id, std::optional<QString> content, std::optional<QString> title);
    // Removes every entry of the id and soft-deletes its row, until that succeeds.
    QCoro::Task<> removeEntry(QString id);

    // Sends the pending removals, pulls every row and merges it, saves, pushes
    // the whole list and uploads transcripts that never reached the backend.
    QCoro::Task<> syncFromRemote();
    // Pulls a sermon's transcripts when it has none here; the entry keeps its place.
    QCoro::Task<> ensureTranscript(QString id);

    // The per-user key the entries were last loaded under; empty before a load.
    [[nodiscard]] QString entriesKey() const { return _entriesKey; }
    [[nodiscard]] QStringList transcriptsPushed() const { return _transcriptsPushed; }
    [[nodiscard]] QStringList pendingDeletes() const { return _pendingDeletes; }

Q_SIGNALS:
    void changed();

private:
    friend class JournalStoreSync;

    void _readStored();
    void _followNamespace();
    QCoro::Task<> _persist();
    void _removeOrphanedRecording(const std::optional<JournalEntry> &removed) const;
    void _notifyChanged();
    // Upserts with transcripts and, on success, marks a sermon's transcript pushed.
    static QCoro::Task<> _pushEntry(QPointer<JournalStore> store, JournalEntry entry, QString key);
    static QCoro::Task<> _softDelete(QPointer<JournalStore> store, QString id, QString key);
    void _markTranscriptPushed(const JournalEntry &entry);
    void _addPendingDelete(const QString &id);
    void _clearPendingDelete(const QString &id);
    void _writeList(const QString &key, const QStringList &values);
    // The backend holds these entries as they are now.
    void _recordHeld(const QList<JournalEntry> &entries);
    qsizetype _indexOf(const QString &id) const;

    QList<JournalEntry> _entries;
    // Stored elements that did not read, written back after the entries.
    QStringList _keptElements;
    QString _entriesKey;
    QString _transcriptsPushedKey;
    QString _pendingDeletesKey;
    QStringList _transcriptsPushed;
    QSet<QString> _transcriptsPushedSet;
    QStringList _pendingDeletes;
    // Per entry, the update time the backend was last seen holding.
    QString _serverVersionsKey;
    ServerVersions _serverVersions;
    // A pull after a refused push runs; a refusal meanwhile starts no other.
    bool _pullingAfterRefusal = false;
    mutable std::optional<QList<JournalEntry>> _sorted;
};

} // namespace lectorio
