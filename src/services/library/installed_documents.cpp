/*
 * Answers a load from the kept documents first, then from a read already running, and only then by
 * starting a new one. A running read is registered in _inFlight, and _settle keeps its document
 * only while that same read is still registered there; drop and clear make a read stale simply by
 * taking it out.
 */
#include "services/library/installed_documents.h"

#include "platform/regular_file.h"
#include "services/downloads/download_caps.h"
#include "utils/json_parse.h"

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
    // Registered before _settle starts, because _settle looks for this very entry: a read that
    // finishes at once would otherwise find nothing, and its document would not be kept.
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
    // Say read A runs, the id is dropped and a new load starts read B: A finds B here, leaves both
    // tables alone and answers only its own callers. A null document is not kept either, so the
    // next load reads again.
    if (self->_inFlight.value(id) == load) {
        self->_inFlight.remove(id);
        if (document)
            self->_loaded.insert(id, document);
    }
    co_return document;
}

QCoro::Task<InstalledDocument> InstalledDocuments::readJsonFile(QString path)
{
    // Failures are answered as null instead of thrown, so _settle gets past its await and takes
    // the read out of _inFlight.
    try {
        // Held to what an install lets in, in bytes and in values, before its parse takes the memory.
        const RegularFileRead file = readRegularFileOrWhyNot(path, kJsonContentCap);
        if (!file.bytes) {
            qWarning("[InstalledDocuments] %s cannot be read: %s", qPrintable(path), qPrintable(file.problem));
            co_return InstalledDocument();
        }
        Json document = co_await decodeJsonMap(QString::fromUtf8(*file.bytes), kJsonContentValueCap);
        co_return std::make_shared<const Json>(std::move(document));
    } catch (const std::exception &error) {
        qWarning("[InstalledDocuments] %s unreadable: %s", qPrintable(path), error.what());
        co_return InstalledDocument();
    }
}

} // namespace lectorio
