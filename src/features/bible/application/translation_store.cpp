/*
 * Keeps the chosen translation in memory and in the preferences, setting the new value before
 * changed() goes out.
 */
#include "features/bible/application/translation_store.h"

#include "platform/preference_store.h"

namespace lectorio {

namespace {
const QString kTranslationKey = QStringLiteral("translation_id");
}

TranslationStore::TranslationStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> TranslationStore::initialize()
{
    // A blank stored value counts as absent: " KJV " becomes "kjv", and so does a value of spaces
    // only.
    const QString stored = PreferenceStore::instance().getString(kTranslationKey).value_or(QString()).trimmed();
    _translationId = stored.isEmpty() ? QStringLiteral("kjv") : stored.toLower();
    Q_EMIT changed();
    co_return;
}

QCoro::Task<> TranslationStore::setTranslationId(QString id)
{
    _translationId = id.toLower();
    PreferenceStore::instance().setString(kTranslationKey, _translationId);
    Q_EMIT changed();
    co_return;
}

} // namespace lectorio
