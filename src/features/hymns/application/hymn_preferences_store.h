#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The hymn reader's score zoom, instrument and sheet view.
class HymnPreferencesStore final : public QObject {
    Q_OBJECT
public:
    explicit HymnPreferencesStore(QObject *parent = nullptr);

    [[nodiscard]] double scoreZoom() const { return _scoreZoom; }
    [[nodiscard]] const std::optional<QString> &preferredInstrument() const { return _preferredInstrument; }
    [[nodiscard]] bool sheetView() const { return _sheetView; }

    // Reads "hymn_score_zoom", "hymn_preferred_instrument" and
    // "hymn_sheet_view_v2", then notifies.
    QCoro::Task<> initialize();
    // Clamped to 0.6..3.0; an unchanged zoom writes nothing and stays quiet.
    QCoro::Task<> setScoreZoom(double zoom);

    static constexpr double kMinScoreZoom = 0.6;
    static constexpr double kMaxScoreZoom = 3.0;

Q_SIGNALS:
    void changed();

private:
    double _scoreZoom = 1.0;
    std::optional<QString> _preferredInstrument;
    bool _sheetView = false;
};

} // namespace lectorio
