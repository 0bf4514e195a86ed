#pragma once

#include "models/analysis/analysis_activity_entry.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>

namespace lectorio {

class PreferenceStore;
struct SyncedRow;

// The analyses the user ran ("recent") and saved ("saved"): at most 20 of
// each, newest first, one entry per kind and set of passages. Kept per user
// and synced as the row collections "analysis_saved" and "analysis_recent".
class AnalysisActivityStore final : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 20;

    // Null reads and writes the process's preference store at each use.
    explicit AnalysisActivityStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    [[nodiscard]] static AnalysisActivityStore &instance();

    [[nodiscard]] QList<AnalysisActivityEntry> saved() const { return _saved; }
    [[nodiscard]] QList<AnalysisActivityEntry> recent() const { return _recent; }

    // Loads the current user's lists once per namespace; starts a sync.
    QCoro::Task<> ensureLoaded();
    // Merges with the backend's rows and uploads what the backend lacks.
    QCoro::Task<> syncFromRemote();
    QCoro::Task<> recordSaved(AnalysisActivityEntry entry);
    QCoro::Task<> recordRecent(AnalysisActivityEntry entry);

    // (changed, the merged list): live rows newer than the local entry of
    // their key win; newest first, at most 20.
    [[nodiscard]] static std::pair<bool, QList<AnalysisActivityEntry>> mergeEntries(const QList<AnalysisActivityEntry> &local,
                                                                                   const QList<SyncedRow> &rows);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> _record(AnalysisActivityEntry entry, bool saved);
    QCoro::Task<> _persist();
    [[nodiscard]] PreferenceStore &_prefs() const;

    PreferenceStore *_prefsOrNull;
    QList<AnalysisActivityEntry> _saved;
    QList<AnalysisActivityEntry> _recent;
    std::optional<QString> _loadedNamespace;
};

} // namespace lectorio
