#pragma once

// A device-wide store of download records, one per id, kept under one
// preference key: loaded once, written and notified on each change.

#include "platform/preference_store.h"
#include "services/library/keyed_record_list.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>

namespace lectorio {

class KeyedRecordStoreSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

template <typename Record> class KeyedRecordStore : public KeyedRecordStoreSignals {
public:
    // Loads once; an unreadable element is skipped and kept aside.
    QCoro::Task<> initialize()
    {
        if (_loaded)
            co_return;
        _records.read(PreferenceStore::instance(), _key);
        _loaded = true;
        Q_EMIT changed();
    }
    [[nodiscard]] bool isLoaded() const { return _loaded; }

    [[nodiscard]] bool isDownloaded(const QString &id) const { return _records.contains(id); }
    [[nodiscard]] std::optional<Record> byId(const QString &id) const { return _records.byId(id); }
    [[nodiscard]] int count() const { return int(_records.records().size()); }
    [[nodiscard]] const QList<Record> &records() const { return _records.records(); }

    // Each waits for the load first.
    QCoro::Task<> put(Record record)
    {
        co_await initialize();
        _records.upsert(std::move(record));
        co_await _persist();
        Q_EMIT changed();
    }
    // Writes and notifies only when a record was removed.
    QCoro::Task<> remove(QString id)
    {
        co_await initialize();
        if (!_records.remove(id))
            co_return;
        co_await _persist();
        Q_EMIT changed();
    }
    QCoro::Task<> clear()
    {
        co_await initialize();
        _records.clear();
        PreferenceBatch batch;
        batch.remove(_key).remove(unreadableKeyOf(_key));
        co_await PreferenceStore::instance().writeInBackground(std::move(batch));
        Q_EMIT changed();
    }

    void resetForTesting()
    {
        _records.clear();
        _loaded = false;
    }

protected:
    explicit KeyedRecordStore(QString key) : _key(std::move(key)) {}

private:
    QCoro::Task<> _persist()
    {
        PreferenceBatch batch;
        batch.set(_key, _records.toJsonText());
        co_await PreferenceStore::instance().writeInBackground(std::move(batch));
    }

    QString _key;
    KeyedRecordList<Record> _records;
    bool _loaded = false;
};

} // namespace lectorio
