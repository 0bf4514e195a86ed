#pragma once

#include "platform/freed_memory.h"
#include "services/asset_packs/asset_pack_service.h"
#include "utils/async.h"

#include <QFuture>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace lectorio {

// The parse, then the memory of its document handed back: a lexicon file's
// document is several times the size of what is kept of it.
template <typename Parsed>
std::optional<Parsed> parseAndReturnMemory(std::optional<Parsed> (*parse)(const QString &), const QString &text)
{
    std::optional<Parsed> parsed = parse(text);
    returnFreedMemory();
    return parsed;
}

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
    QFuture<std::optional<Parsed>> parsing = QtConcurrent::run(parseAndReturnMemory<Parsed>, parse, text);
    std::optional<Parsed> parsed = co_await parsing;
    co_return parsed;
}

// One remembered load of a lexicon file that every caller shares until it
// fails; a failed load is forgotten, so that the next call reads again.
template <typename Parsed> class LexiconFileLoad final {
public:
    using Ptr = std::shared_ptr<const Parsed>;
    using Parse = std::optional<Parsed> (*)(const QString &);
    LexiconFileLoad(QString assetPath, Parse parse) : _assetPath(std::move(assetPath)), _parse(parse) {}

    // The parsed file; an empty one when this load failed. Never null.
    QCoro::Task<Ptr> get()
    {
        if (!_pending) {
            if (Ptr shared = _shared.lock())
                co_return shared;
            _pending.emplace(_read(_assetPath, _parse));
            ++_generation;
        }
        const SharedTask<Ptr> pending = *_pending;
        const quint64 generation = _generation;
        QCoro::Task<Ptr> waiting = pending.get();
        Ptr value = co_await std::move(waiting);
        if (value) {
            if (generation == _generation)
                _shared = value;
            co_return value;
        }
        if (generation == _generation)
            _pending.reset();
        co_return std::make_shared<const Parsed>();
    }

    // Whether a load is under way or done, so that get() reads nothing more.
    [[nodiscard]] bool started() const { return _pending.has_value(); }

    // Read again on the next get().
    void forget()
    {
        letGo();
        _shared.reset();
    }

    // Kept no longer: the next get() shares the parsed file while another
    // holder keeps it, else reads it again.
    void letGo()
    {
        _pending.reset();
        ++_generation;
    }

private:
    static QCoro::Task<Ptr> _read(QString assetPath, Parse parse)
    {
        QCoro::Task<std::optional<Parsed>> reading = readLexiconAsset<Parsed>(assetPath, parse);
        std::optional<Parsed> parsed = co_await std::move(reading);
        co_return parsed ? std::make_shared<const Parsed>(std::move(*parsed)) : Ptr();
    }

    QString _assetPath;
    Parse _parse;
    std::optional<SharedTask<Ptr>> _pending;
    // The last parsed file, shared while a holder keeps it.
    std::weak_ptr<const Parsed> _shared;
    quint64 _generation = 0;
};

} // namespace lectorio
