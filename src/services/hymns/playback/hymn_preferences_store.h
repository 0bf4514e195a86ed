#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The device's hymn display preferences: the score zoom and the view the
// now-playing sheet opens with.
class PreferenceStore;

class HymnPreferencesStore final : public QObject {
    Q_OBJECT
public:
    // No store: the device's preferences.
    explicit HymnPreferencesStore(QObject *parent = nullptr, PreferenceStore *store = nullptr);

    [[nodiscard]] double scoreZoom() const { return _scoreZoom; }
    // "sheet", "notes", "lyrics" or "portrait" as stored; none until one is chosen.
    [[nodiscard]] const std::optional<QString> &preferredSheetView() const { return _preferredSheetView; }

    // Reads "hymn_score_zoom" (clamped to 0.6..1.0: no start opens full
    // screen) and "hymn_sheet_view_v2" when not empty, then notifies once.
    QCoro::Task<> initialize();
    // Clamped to 0.6..3.0; an unchanged zoom writes nothing and stays quiet.
    QCoro::Task<> setScoreZoom(double zoom);
    // An empty or unchanged name does nothing; otherwise notifies, then stores it.
    QCoro::Task<> setPreferredSheetView(QString name);

    static constexpr double kMinScoreZoom = 0.6;
    static constexpr double kMaxScoreZoom = 3.0;
    static constexpr double kMaxStartZoom = 1.0;

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] PreferenceStore &prefs() const;

    PreferenceStore *_store;
    double _scoreZoom = 1.0;
    std::optional<QString> _preferredSheetView;
};

} // namespace lectorio
