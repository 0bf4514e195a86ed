#include "features/devotional/presentation/widgets/devotional_scripture_services.h"

#include "bootstrap/app_providers.h"
#include "services/bible/reader/translation_store.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"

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
    return {.listening = bibleListeningServices(services, router),
            .translations = &services.translationStore(),
            .study = &services.bibleStudyStore(),
            .profile = &services.devotionalProfileStore()};
}

} // namespace lectorio
