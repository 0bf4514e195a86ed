#pragma once

// The narration side of the collection catalogue: how much of each installed
// collection is narrated on the device, and the narration downloads and
// removals of whole collections with their progress and busy marks.

#include "models/library/letter_collection_manifest_entry.h"
#include "shared/widgets/pills/library_part_chips.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

struct LetterCollectionAudioStatus {
    int downloaded = 0; // letters of the collection with their narration on the device
    int total = 0;      // letters the collection's data file holds

    friend bool operator==(const LetterCollectionAudioStatus &, const LetterCollectionAudioStatus &) = default;
};

class LetterCollectionAudioHalf final : public QObject {
    Q_OBJECT
public:
    // The context shows the dialogs and notices.
    explicit LetterCollectionAudioHalf(QWidget *context);

    // Entries whose data file is missing get no record.
    [[nodiscard]] static QHash<QString, LetterCollectionAudioStatus>
    audioStatusOf(const QList<LetterCollectionManifestEntry> &manifest);

    [[nodiscard]] LibraryPartState audioStateFor(const QString &id, bool installed) const;
    [[nodiscard]] const QHash<QString, LetterCollectionAudioStatus> &audioStatus() const { return _audioStatus; }
    [[nodiscard]] double audioProgress(const QString &id) const { return _audioProgress.value(id, 0.0); }

    QCoro::Task<> refreshAudioStatus();
    QCoro::Task<> downloadCollectionAudio(QString id);
    QCoro::Task<> removeCollectionNarration(QString id, QString author);

    // Test seams: a narration download or removal in progress.
    void _setAudioProgress(const QString &id, double fraction) { _audioProgress.insert(id, fraction); }
    void _setAudioBusy(const QString &id) { _audioBusy.insert(id); }
    void _setAudioStatus(const QString &id, LetterCollectionAudioStatus status) { _audioStatus.insert(id, status); }

Q_SIGNALS:
    void changed();

private:
    QPointer<QWidget> _context;
    QHash<QString, LetterCollectionAudioStatus> _audioStatus;
    QHash<QString, double> _audioProgress;
    QSet<QString> _audioBusy;
};

} // namespace lectorio
