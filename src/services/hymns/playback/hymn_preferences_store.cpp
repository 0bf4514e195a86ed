/*
 * Holds the zoom and sheet view in memory and mirrors them to the preference store. Setters
 * compare against the value in memory, so initialize should run before them for stored choices to
 * count.
 */
#include "services/hymns/playback/hymn_preferences_store.h"

#include "platform/preference_store.h"

#include <algorithm>

namespace lectorio {
namespace {

const QString kScoreZoomKey = QStringLiteral("hymn_score_zoom");
const QString kSheetViewKey = QStringLiteral("hymn_sheet_view_v2");

} // namespace

HymnPreferencesStore::HymnPreferencesStore(QObject *parent, PreferenceStore *store) : QObject(parent), _store(store) {}

// Resolved at each use, so constructing without a store does not yet touch the shared instance.
PreferenceStore &HymnPreferencesStore::prefs() const { return _store ? *_store : PreferenceStore::instance(); }

QCoro::Task<> HymnPreferencesStore::initialize()
{
    const PreferenceStore &store = prefs();
    // A stored 2.5 is loaded as 1.0; the stored number itself stays until the next setScoreZoom
    // that changes the zoom.
    if (const auto zoom = store.getDouble(kScoreZoomKey))
        _scoreZoom = std::clamp(*zoom, kMinScoreZoom, kMaxStartZoom);
    if (const auto view = store.getString(kSheetViewKey); view && !view->isEmpty())
        _preferredSheetView = *view;
    Q_EMIT changed();
    co_return;
}

QCoro::Task<> HymnPreferencesStore::setScoreZoom(double zoom)
{
    const double clamped = std::clamp(zoom, kMinScoreZoom, kMaxScoreZoom);
    // Compared after clamping: asking for 5.0 while at 3.0 changes nothing.
    if (clamped == _scoreZoom)
        co_return;
    _scoreZoom = clamped;
    prefs().setDouble(kScoreZoomKey, clamped);
    Q_EMIT changed();
}

QCoro::Task<> HymnPreferencesStore::setPreferredSheetView(QString name)
{
    if (name.isEmpty() || _preferredSheetView == name)
        co_return;
    _preferredSheetView = name;
    Q_EMIT changed();
    prefs().setString(kSheetViewKey, name);
}

} // namespace lectorio
