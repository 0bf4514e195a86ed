/*
 * Reads a translation's book index from the app's assets and keeps the parsed object in one shared
 * instance, so later requests for the same id skip the file.
 */
#include "services/bible_json_service.h"

#include "config/app_paths.h"

#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace lectorio {

BibleJsonService &BibleJsonService::instance()
{
    static BibleJsonService service;
    return service;
}

QCoro::Task<> BibleJsonService::loadBibleData(QString translationId)
{
    if (_indexes.contains(translationId))
        co_return;
    // The id names a folder: only plain ids reach the file system.
    static const QRegularExpression safeId(QStringLiteral("^[a-z0-9_-]+$"));
    // Upper case is refused rather than folded, so "KJV" throws.
    if (!safeId.match(translationId).hasMatch())
        throw std::invalid_argument("not a translation id: " + translationId.toStdString());
    QFile file(assetPath(QStringLiteral("bible/translations/%1/index.json").arg(translationId)));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no index for translation " + translationId.toStdString() + ": "
                                 + file.errorString().toStdString());
    // The entry is stored after parsing succeeds; if parsing throws, the id stays unloaded and a
    // later call tries again.
    _indexes.insert(translationId, json::parseObject(file.readAll()));
}

} // namespace lectorio
