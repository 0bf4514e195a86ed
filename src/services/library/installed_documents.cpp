#include "services/library/installed_documents.h"

#include "utils/json_parse.h"

#include <QFile>

namespace lectorio {
namespace {

QCoro::Task<InstalledDocument> settledDocument(InstalledDocument document)
{
    co_return document;
}

} // namespace

QCoro::Task<InstalledDocument> InstalledDocuments::load(const QString &id, const Read &read)
{
    if (const InstalledDocument loaded = _loaded.value(id))
        return settledDocument(loaded);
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

QCoro::Task<InstalledDocument> InstalledDocuments::_settle(InstalledDocuments *self, QString id,
                                                           std::shared_ptr<Load> load)
{
    InstalledDocument document = co_await load->get();
    if (self->_inFlight.value(id) == load) {
        self->_inFlight.remove(id);
        if (document)
            self->_loaded.insert(id, document);
    }
    co_return document;
}

QCoro::Task<InstalledDocument> InstalledDocuments::readJsonFile(QString path)
{
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("[InstalledDocuments] %s cannot be opened", qPrintable(path));
            co_return InstalledDocument();
        }
        Json document = co_await decodeJsonMap(QString::fromUtf8(file.readAll()));
        co_return std::make_shared<const Json>(std::move(document));
    } catch (const std::exception &error) {
        qWarning("[InstalledDocuments] %s unreadable: %s", qPrintable(path), error.what());
        co_return InstalledDocument();
    }
}

} // namespace lectorio
