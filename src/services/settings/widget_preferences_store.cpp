/*
 * Keeps the widget settings as one set of values in memory and mirrors changes into the preference
 * store under keys built from the current user session. Loading resets the set and reads it back,
 * while the setters write through it and emit changed() only when a value was stored. The key is
 * built at the moment of each call, so initialize() has to run after a change of user and before a
 * setter; otherwise the setter works on values loaded for another user.
 */
#include "services/settings/widget_preferences_store.h"

#include "platform/preference_store.h"
#include "services/settings/preference_fields.h"
#include "services/session/user_session.h"

#include <utility>

namespace lectorio {

namespace {

const QString kWidgetEnabledBase = QStringLiteral("widget_enabled");
const QString kWidgetContentTypeBase = QStringLiteral("widget_content_type");
const QString kWidgetTranslationBase = QStringLiteral("widget_translation_id");
const QString kWidgetCatechismBase = QStringLiteral("widget_catechism_source_id");
const QString kWidgetConfessionBase = QStringLiteral("widget_confession_source_id");
const QString kWidgetLordsDayBase = QStringLiteral("widget_lords_day_display");

} // namespace

QString widgetContentTypeName(WidgetContentType type)
{
    // Whatever is not catechism is named "votd", so a further enumerator would be stored under
    // that name until it gets a case here.
    return type == WidgetContentType::catechism ? QStringLiteral("catechism") : QStringLiteral("votd");
}

// Inverts widgetContentTypeName by trying it on the listed types, so the names are spelled in one
// place only; a new enumerator has to join the list to be readable. The match is exact:
// "Catechism" gives nullopt.
std::optional<WidgetContentType> widgetContentTypeNamed(const QString &name)
{
    for (const auto type : {WidgetContentType::votd, WidgetContentType::catechism})
        if (widgetContentTypeName(type) == name)
            return type;
    return std::nullopt;
}

WidgetPreferencesStore::WidgetPreferencesStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> WidgetPreferencesStore::initialize()
{
    const PreferenceStore &prefs = PreferenceStore::instance();
    // Another user's values must not show through where this user stored none.
    _values = {};
    // The field is a generic parameter because the member pointers differ in type, some to bool
    // and some to QString.
    const auto load = [this](const QString &base, auto field) { loadPreference(UserSession::key(base), _values, field); };
    load(kWidgetEnabledBase, &Values::widgetEnabled);
    // Read by hand because the preference holds a name, not the enum. An unknown name keeps the
    // default that the reset above has just put back.
    if (const auto name = prefs.getString(UserSession::key(kWidgetContentTypeBase)))
        _values.contentType = widgetContentTypeNamed(*name).value_or(_values.contentType);
    load(kWidgetTranslationBase, &Values::translationId);
    load(kWidgetCatechismBase, &Values::catechismSourceId);
    load(kWidgetConfessionBase, &Values::confessionSourceId);
    load(kWidgetLordsDayBase, &Values::lordsDayDisplay);
    // Set before the signal, so a directly connected slot already sees the store as loaded.
    _loaded = true;
    Q_EMIT changed();
    co_return;
}

// The type_identity_t keeps value out of template deduction: T comes from the member pointer
// alone, and the argument converts to it.
template <class T>
void WidgetPreferencesStore::_persist(const QString &base, std::type_identity_t<T> value, T Values::*field)
{
    if (storePreference(UserSession::key(base), _values, field, std::move(value)))
        Q_EMIT changed();
}

QCoro::Task<> WidgetPreferencesStore::setEnabled(bool value)
{
    _persist(kWidgetEnabledBase, value, &Values::widgetEnabled);
    co_return;
}

QCoro::Task<> WidgetPreferencesStore::setLordsDayDisplay(bool value)
{
    _persist(kWidgetLordsDayBase, value, &Values::lordsDayDisplay);
    co_return;
}

QCoro::Task<> WidgetPreferencesStore::setContentType(WidgetContentType type)
{
    // Does not go through _persist, since memory holds the enum and the preference its name.
    if (type != _values.contentType) {
        _values.contentType = type;
        PreferenceStore::instance().setString(UserSession::key(kWidgetContentTypeBase), widgetContentTypeName(type));
        Q_EMIT changed();
    }
    co_return;
}

QCoro::Task<> WidgetPreferencesStore::setTranslationId(QString id)
{
    _persist(kWidgetTranslationBase, std::move(id), &Values::translationId);
    co_return;
}

QCoro::Task<> WidgetPreferencesStore::setCatechismSourceId(QString id)
{
    _persist(kWidgetCatechismBase, std::move(id), &Values::catechismSourceId);
    co_return;
}

QCoro::Task<> WidgetPreferencesStore::setConfessionSourceId(QString id)
{
    _persist(kWidgetConfessionBase, std::move(id), &Values::confessionSourceId);
    co_return;
}

} // namespace lectorio
