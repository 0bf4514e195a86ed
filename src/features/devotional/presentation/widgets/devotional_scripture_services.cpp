/*
 * Resolves the translation, familiarity and time the steps ask for, each with a fallback when its
 * store or clock is absent, and fills the bundle from the application's services. The bundle does
 * not own the stores it points to, so the services must outlive it.
 */
#include "features/devotional/presentation/widgets/devotional_scripture_services.h"

#include "services/bible/reader/translation_store.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/lexicon_text/application/lexicon_underline_store.h"
#include "shared/app/app_services.h"

#include <QDateTime>

namespace lectorio {

QString DevotionalScriptureServices::translationId() const
{
    return devotionalTranslationIdFor(translations ? translations->translationId() : QString());
}

ScriptureFamiliarity DevotionalScriptureServices::familiarity() const
{
    return profile ? profile->profile().familiarity : ScriptureFamiliarity::some;
}

qint64 DevotionalScriptureServices::nowMs() const
{
    return now ? now() : QDateTime::currentMSecsSinceEpoch();
}

DevotionalScriptureServices devotionalScriptureServices(AppServices &services, Router *router)
{
    BibleListeningServices listening = bibleListeningServices(services, router);
    listening.underlines = &services.featureStore<LexiconUnderlineStore>();
    // The clock is left out and so stays empty, which makes nowMs() read the system time until
    // someone sets it.
    return {.listening = std::move(listening),
            .translations = &services.translationStore(),
            .study = &services.bibleStudyStore(),
            .profile = &services.devotionalProfileStore()};
}

} // namespace lectorio
