#pragma once

// Chronology assets served from memory: each read is counted and completes on
// a later turn of the event loop, so that callers that start together overlap.

#include "services/chronology/chronology_asset_reader.h"
#include "services/chronology/chronology_index.h"
#include "models/chronology/pericope.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace lectorio::test {

class ChronologyAssets final {
public:
    ChronologyAssets() : _state(std::make_shared<State>()) {}

    void set(const QString &assetPath, const QByteArray &text) { _state->texts.insert(assetPath, text); }
    [[nodiscard]] int readsOf(const QString &assetPath) const { return _state->reads.value(assetPath); }
    [[nodiscard]] ChronologyAssetReader reader() const;

private:
    struct State {
        QHash<QString, QByteArray> texts;
        QHash<QString, int> reads;
    };
    std::shared_ptr<State> _state;
};

struct PericopeSpec {
    const char *book = "genesis";
    int startChapter = 1;
    int startVerse = 1;
    int endChapter = 1;
    int endVerse = 1;
    std::optional<int> low;
    std::optional<int> high;
    int era = 1;
    const char *title = "";
};

// One pericope as the asset writes it.
[[nodiscard]] QByteArray pericopeJson(const PericopeSpec &spec);
// {"pericopes": [...]} of the given entries (each already JSON text).
[[nodiscard]] QByteArray pericopesAsset(const QList<QByteArray> &entries);
// {"eras": [...]} of eras {id, from, to, textShare, reach}.
struct EraSpec {
    int id = 1;
    int from = 2000;
    int to = 1000;
    int textShare = 1;
    std::optional<int> reach;
};
[[nodiscard]] QByteArray erasAsset(const QList<EraSpec> &eras);

// An index over the given assets, loaded to its end.
[[nodiscard]] std::unique_ptr<ChronologyIndex> loadedChronology(const QByteArray &eras, const QByteArray &pericopes);

[[nodiscard]] Pericope pericopeOf(const PericopeSpec &spec);

} // namespace lectorio::test
