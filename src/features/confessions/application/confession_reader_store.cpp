#include "features/confessions/application/confession_reader_store.h"

namespace lectorio {

ConfessionReaderStore::ConfessionReaderStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> ConfessionReaderStore::initialize()
{
    if (_loaded)
        co_return;
    _loaded = true;
    Q_EMIT changed();
}

QCoro::Task<> ConfessionReaderStore::reload()
{
    _loaded = false;
    co_await initialize();
}

} // namespace lectorio
