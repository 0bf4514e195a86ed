#include "features/study/application/personal_hymn_refs_store.h"

namespace lectorio {

PersonalHymnRefsStore::PersonalHymnRefsStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> PersonalHymnRefsStore::initialize()
{
    if (_loaded)
        co_return;
    _loaded = true;
    Q_EMIT changed();
}

QCoro::Task<> PersonalHymnRefsStore::reload()
{
    _loaded = false;
    co_await initialize();
}

} // namespace lectorio
