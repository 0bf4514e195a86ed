/*
 * Keeps the reader's score zoom and sheet view in memory and writes changes through to
 * PreferenceStore. initialize() brings in the stored values; the setters ignore a value already
 * held.
 */
#include "features/hymns/application/hymn_preferences_store.h"

#include "platform/preference_store.h"

#include <algorithm>

namespace lectorio {
namespace {

const QString kScoreZoomKey = QStringLiteral("hymn_score_zoom");
const QString kSheetViewKey = QStringLiteral("hymn_sheet_view_v2");

} // namespace

HymnPreferencesStore::HymnPreferencesStore(QObject *parent) : QObject(parent) {}

QCoro::Task<> HymnPreferencesStore::initialize()
{
    const PreferenceStore &prefs = PreferenceStore::instance();
    // The stored zoom is limited by kMaxStartZoom here, not by setScoreZoom's kMaxScoreZoom, and
    // is not written back.
    if (const auto zoom = prefs.getDouble(kScoreZoomKey))
        _scoreZoom = std::clamp(*zoom, kMinScoreZoom, kMaxStartZoom);
    if (const auto view = prefs.getString(kSheetViewKey); view && !view->isEmpty())
        _preferredSheetView = *view;
    Q_EMIT changed();
    co_return;
}

QCoro::Task<> HymnPreferencesStore::setScoreZoom(double zoom)
{
    // Clamped before comparing: at 3.0, a request for 4.0 becomes 3.0 and changes nothing.
    const double clamped = std::clamp(zoom, kMinScoreZoom, kMaxScoreZoom);
    if (clamped == _scoreZoom)
        co_return;
    _scoreZoom = clamped;
    PreferenceStore::instance().setDouble(kScoreZoomKey, clamped);
    Q_EMIT changed();
}

QCoro::Task<> HymnPreferencesStore::setPreferredSheetView(QString name)
{
    // An empty name is refused here, just as initialize() passes over an empty stored one.
    if (name.isEmpty() || _preferredSheetView == name)
        co_return;
    _preferredSheetView = name;
    Q_EMIT changed();
    PreferenceStore::instance().setString(kSheetViewKey, name);
}

} // namespace lectorio
