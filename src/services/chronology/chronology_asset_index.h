#pragma once

#include "services/chronology/chronology_asset_reader.h"
#include "utils/async.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// What every chronology index shares: one instance per process, a reader of
// its built-in assets, a loaded flag and one load at a time that every caller
// arriving meanwhile awaits. `Index` supplies `_load`; an index whose failures
// are not passed on loads through `_readQuietly` with its `_clear`, `_read`
// and `_hasData`.
template <typename Index> class ChronologyAssetIndex {
public:
    [[nodiscard]] static Index &instance()
    {
        static Index index;
        return index;
    }

    ChronologyAssetIndex(const ChronologyAssetIndex &) = delete;
    ChronologyAssetIndex &operator=(const ChronologyAssetIndex &) = delete;

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    [[nodiscard]] bool isLoading() const { return _pending && !_pending->isSettled(); }

    // Completes when loaded: at once when it is, else with the running load,
    // started when none runs. Only a load that gave data is not repeated.
    QCoro::Task<> ensureLoaded()
    {
        if (_loaded)
            co_return;
        if (!isLoading())
            _pending.emplace(static_cast<Index *>(this)->_load());
        const SharedTask<void> pending = *_pending;
        co_await pending.get();
    }

protected:
    explicit ChronologyAssetIndex(ChronologyAssetReader reader) : _reader(std::move(reader)) {}
    ~ChronologyAssetIndex() = default;

    // Reads one asset; any failure leaves the index empty and is not passed on.
    QCoro::Task<> _readQuietly(QString assetPath)
    {
        Index &index = *static_cast<Index *>(this);
        index._clear();
        try {
            index._read(co_await _reader(assetPath));
        } catch (...) {
            index._clear();
        }
        _loaded = index._hasData();
    }

    ChronologyAssetReader _reader;
    bool _loaded = false;

private:
    std::optional<SharedTask<void>> _pending;
};

} // namespace lectorio
