#pragma once

#include "services/asset_packs/asset_pack_service.h"
#include "utils/async.h"

#include <QFuture>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace lectorio {

// Reads an asset and parses its text on the background worker; none when the
// file cannot be read or the parse gives none.
template <typename Parsed>
QCoro::Task<std::optional<Parsed>> readLexiconAsset(QString assetPath, std::optional<Parsed> (*parse)(const QString &))
{
    QString text;
    try {
        QCoro::Task<QString> reading = AssetPacks::loadString(assetPath);
        text = co_await std::move(reading);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    QFuture<std::optional<Parsed>> parsing = QtConcurrent::run(parse, text);
    std::optional<Parsed> parsed = co_await parsing;
    co_return parsed;
}

// One remembered load that every caller shares until it fails; a failed load
// is forgotten, so that the next call reads again.
template <typename Value> class LexiconFileLoad final {
public:
    using Start = QCoro::Task<std::optional<Value>> (*)();
    explicit LexiconFileLoad(Start start) : _start(start) {}

    // The loaded value, or `fallback` when this load failed.
    QCoro::Task<Value> get(Value fallback)
    {
        if (!_pending) {
            _pending.emplace(_start());
            ++_generation;
        }
        const SharedTask<std::optional<Value>> pending = *_pending;
        const quint64 generation = _generation;
        QCoro::Task<std::optional<Value>> waiting = pending.get();
        std::optional<Value> value = co_await std::move(waiting);
        if (value)
            co_return std::move(*value);
        if (generation == _generation)
            _pending.reset();
        co_return fallback;
    }

    void forget()
    {
        _pending.reset();
        ++_generation;
    }

private:
    Start _start;
    std::optional<SharedTask<std::optional<Value>>> _pending;
    quint64 _generation = 0;
};

} // namespace lectorio
