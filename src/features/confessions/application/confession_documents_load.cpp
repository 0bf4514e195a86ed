/*
 * Runs a document loader and turns any exception, whether from the call itself or from awaiting
 * its task, into one logged warning and an empty optional.
 */
#include "features/confessions/application/confession_documents_load.h"

#include "utils/async.h"

#include <QDebug>

namespace lectorio {

QCoro::Task<std::optional<QList<ConfessionDocument>>> loadConfessionDocuments(ConfessionDocumentsLoader loader,
                                                                              QString context)
{
    try {
        QCoro::Task<QList<ConfessionDocument>> loading = loader();
        co_return std::optional<QList<ConfessionDocument>>(co_await std::move(loading));
    } catch (...) {
        qWarning().noquote() << context + QStringLiteral(": ") + describeException(std::current_exception());
    }
    // Reached only after a failure: a load that succeeds with an empty list still returns a value.
    co_return std::nullopt;
}

} // namespace lectorio
