#pragma once

// The live progress of every running sermon ingest, one per entry id, for the
// processing views. App-wide and never persisted.

#include "features/journal/domain/journal_ingest_progress.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

namespace lectorio {

class JournalIngestProgressStore final : public QObject {
    Q_OBJECT

public:
    [[nodiscard]] static JournalIngestProgressStore &instance();

    // Notifies unless the stored value is already equal.
    void update(const QString &entryId, const JournalIngestProgress &progress);
    // Notifies only when the entry had a value.
    void clear(const QString &entryId);
    [[nodiscard]] std::optional<JournalIngestProgress> progressOf(const QString &entryId) const;

Q_SIGNALS:
    void changed();

private:
    JournalIngestProgressStore() = default;

    QHash<QString, JournalIngestProgress> _progress;
};

} // namespace lectorio
