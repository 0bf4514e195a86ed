#include "features/hymns/application/hymn_preferences_store.h"

#include "platform/preference_store.h"

#include <algorithm>

namespace lectorio {

HymnPreferencesStore::HymnPreferencesStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> HymnPreferencesStore::initialize()
{
    const PreferenceStore &prefs = PreferenceStore::instance();
    if (const auto zoom = prefs.getDouble(QStringLiteral("hymn_score_zoom")))
        _scoreZoom = *zoom;
    if (const auto instrument = prefs.getString(QStringLiteral("hymn_preferred_instrument")))
        _preferredInstrument = *instrument;
    if (const auto sheet = prefs.getBool(QStringLiteral("hymn_sheet_view_v2")))
        _sheetView = *sheet;
    Q_EMIT changed();
    co_return;
}

QCoro::Task<> HymnPreferencesStore::setScoreZoom(double zoom)
{
    const double clamped = std::clamp(zoom, kMinScoreZoom, kMaxScoreZoom);
    if (clamped == _scoreZoom)
        co_return;
    _scoreZoom = clamped;
    PreferenceStore::instance().setDouble(QStringLiteral("hymn_score_zoom"), clamped);
    Q_EMIT changed();
}

} // namespace lectorio
