#include "services/bible/translation_availability.h"

#include "config/app_paths.h"
#include "services/bible/downloads/bible_download_store.h"
#include "services/bible/online/hosted_translations.h"
#include "services/session/supabase_config.h"
#include "services/bible/translation_ids.h"
#include "utils/async.h"

#include <QFile>
#include <QPointer>

namespace lectorio {

namespace {

QCoro::Task<QSet<QString>> hostedIds()
{
    const QList<BibleTranslation> hosted = co_await hostedBibleTranslations();
    QSet<QString> ids;
    for (const BibleTranslation &translation : hosted)
        ids.insert(translation.id);
    co_return ids;
}

} // namespace

bool hasBuiltInText(const QString &translationId)
{
    const QString id = translationId.toLower();
    return isSafePathId(id)
           && QFile::exists(assetPath(QStringLiteral("bible/translations/") + id + QStringLiteral("/index.json")));
}

TranslationAvailability translationAvailability(const BibleTranslation &translation, bool downloaded,
                                                const std::optional<QSet<QString>> &hosted)
{
    if (translation.apiBibleId || translation.publisherLicensed)
        return TranslationAvailability::online;
    if (translation.downloadable) {
        if (downloaded)
            return TranslationAvailability::onDevice;
        return !hosted || hosted->contains(translation.id) ? TranslationAvailability::offered
                                                           : TranslationAvailability::unavailable;
    }
    return hasBuiltInText(translation.id) ? TranslationAvailability::onDevice : TranslationAvailability::unavailable;
}

TranslationAvailability translationAvailability(const QString &translationId, const BibleDownloadStore *downloads)
{
    const BibleTranslation *translation = translationById(translationId);
    if (!translation)
        return TranslationAvailability::unavailable;
    return translationAvailability(*translation, downloads && downloads->isDownloaded(translation->id),
                                   HostedTranslations::instance().ids());
}

HostedTranslations &HostedTranslations::instance()
{
    static HostedTranslations hosted;
    return hosted;
}

void HostedTranslations::ensureAsked()
{
    if (_asked)
        return;
    _asked = true;
    if (!SupabaseConfig::isConfigured()) {
        _answer({});
        return;
    }
    startDetached(_ask(this));
}

QCoro::Task<> HostedTranslations::_ask(QPointer<HostedTranslations> self)
{
    QSet<QString> ids = co_await hostedIds();
    if (self)
        self->_answer(std::move(ids));
}

void HostedTranslations::setForTesting(std::optional<QSet<QString>> ids)
{
    _ids = std::move(ids);
    _asked = _ids.has_value();
    Q_EMIT changed();
}

void HostedTranslations::_answer(QSet<QString> ids)
{
    // An empty answer from a backend may be a lost connection: the next chooser asks again.
    _asked = !ids.isEmpty() || !SupabaseConfig::isConfigured();
    _ids = std::move(ids);
    Q_EMIT changed();
}

} // namespace lectorio
