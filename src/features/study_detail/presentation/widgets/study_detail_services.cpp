/*
 * Gives the study detail views navigation and a reading translation that work without a router or
 * translation store, and keeps their capped selection of links.
 */
#include "features/study_detail/presentation/widgets/study_detail_services.h"

#include "services/bible/reader/translation_store.h"
#include "features/study/application/study_detail_model.h"
#include "shared/navigation/router.h"

namespace lectorio {

void StudyDetailServices::push(const QString &location) const
{
    if (router)
        router->push(location);
}

QString StudyDetailServices::readingTranslation() const
{
    return translations ? translations->translationId() : QStringLiteral("kjv");
}

void StudyRefSelection::toggle(const QString &id)
{
    // Removal is tried first, so a selected id can be dropped even at the limit; a new id is then
    // ignored without a signal.
    if (_ids.removeOne(id)) {
        Q_EMIT changed();
        return;
    }
    if (_ids.size() >= kStudyRefSelectionLimit)
        return;
    _ids.push_back(id);
    Q_EMIT changed();
}

void StudyRefSelection::clear()
{
    if (_ids.isEmpty())
        return;
    _ids.clear();
    Q_EMIT changed();
}

} // namespace lectorio
