/*
 * Keeps one citation record in memory and announces its state through changed(). ensureLoaded()
 * starts a detached load() that carries the current generation, and reset() raises that number, so
 * a load begun before the reset ends without touching the record or the state.
 */
#include "services/library/library_citations_provider.h"

#include "utils/async.h"

#include <QDebug>
#include <QPointer>

#include <exception>
#include <stdexcept>

namespace lectorio {

LibraryCitationsProvider &LibraryCitationsProvider::instance()
{
    static LibraryCitationsProvider provider;
    return provider;
}

void LibraryCitationsProvider::ensureLoaded()
{
    if (_state == State::loading || _state == State::loaded)
        return;
    _state = State::loading;
    Q_EMIT changed();
    startDetached(load(this, _loader, _generation));
}

void LibraryCitationsProvider::reset()
{
    ++_generation;
    _state = State::idle;
    _record.reset();
    Q_EMIT changed();
}

QCoro::Task<> LibraryCitationsProvider::load(QPointer<LibraryCitationsProvider> self, LibraryCitationsLoader loader,
                                             int generation)
{
    std::optional<LibraryCitations> record;
    try {
        if (!loader)
            throw std::runtime_error("no citation record source");
        record = co_await loader();
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("LibraryCitations: ") + QString::fromUtf8(error.what());
    }
    // The provider can be destroyed or reset during the await. After a reset from generation 0 to
    // 1, the load started under 0 stops here.
    if (!self || self->_generation != generation)
        co_return;
    self->_record = std::move(record);
    self->_state = self->_record ? State::loaded : State::failed;
    Q_EMIT self->changed();
}

} // namespace lectorio
