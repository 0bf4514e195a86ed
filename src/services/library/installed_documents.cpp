#include "services/library/installed_documents.h"

#include "utils/json_parse.h"

#include <QFile>

namespace lectorio {
namespace {

QCoro::Task<std::optional<Json>> settledDocument(std::optional<Json> document)
{
    co_return document;
}

} // namespace

QCoro::Task<std::optional<Json>> InstalledDocuments::load(const QString &id, const Read &read)
{
    if (const auto loaded = _loaded.constFind(id); loaded != _loaded.constEnd())
        return settledDocument(std::optional<Json>(std::in_place, *loaded));
    if (const auto running = _inFlight.value(id))
        return running->get();
    auto shared = std::make_shared<Load>(read());
    _inFlight.insert(id, shared);
    return _settle(this, id, shared);
}

void InstalledDocuments::drop(const QString &id)
{
    _loaded.remove(id);
    _inFlight.remove(id);
}

void InstalledDocuments::clear()
{
    _loaded.clear();
    _inFlight.clear();
}

QCoro::Task<std::optional<Json>> InstalledDocuments::_settle(InstalledDocuments *self, QString id,
                                                             std::shared_ptr<Load> load)
{
    std::optional<Json> document = co_await load->get();
    if (self->_inFlight.value(id) == load) {
        self->_inFlight.remove(id);
        if (document)
            self->_loaded.insert(id, *document);
    }
    co_return document;
}

QCoro::Task<std::optional<Json>> InstalledDocuments::readJsonFile(QString path)
{
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("[InstalledDocuments] %s cannot be opened", qPrintable(path));
            co_return std::nullopt;
        }
        Json document = co_await decodeJsonMap(QString::fromUtf8(file.readAll()));
        co_return std::optional<Json>(std::in_place, std::move(document));
    } catch (const std::exception &error) {
        qWarning("[InstalledDocuments] %s unreadable: %s", qPrintable(path), error.what());
        co_return std::nullopt;
    }
}

} // namespace lectorio
