#include "features/study/application/personal_letter_refs_store.h"

namespace lectorio {

PersonalLetterRefsStore::PersonalLetterRefsStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> PersonalLetterRefsStore::initialize()
{
    if (_loaded)
        co_return;
    _loaded = true;
    Q_EMIT changed();
}

QCoro::Task<> PersonalLetterRefsStore::reload()
{
    _loaded = false;
    co_await initialize();
}

} // namespace lectorio
