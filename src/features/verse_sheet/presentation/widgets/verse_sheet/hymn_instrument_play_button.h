#pragma once

// The raised play pills of a hymn card: "Play" or "Pause" in the primary
// colour, following the app-wide player. The instrument button plays the
// hymn's piano (else organ) recording as its own track and shows nothing
// without one.

#include "features/verse_sheet/application/verse_hymn_lookup.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>

namespace lectorio {

class HymnAudioPlaybackStore;

// White or near-black, whichever reads on the colour's estimated brightness.
[[nodiscard]] QColor hymnPlayPillForeground(const QColor &fill);

class HymnPlayPill : public TapSurface {
    Q_OBJECT
public:
    [[nodiscard]] const QString &trackId() const { return _trackId; }
    [[nodiscard]] bool isCurrent() const;
    [[nodiscard]] bool showsPause() const;
    [[nodiscard]] QString label() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    HymnPlayPill(HymnAudioPlaybackStore &player, QString trackId, bool aiChoir, QString idleTip, QWidget *parent);
    // A tap while another track (or none) is current.
    virtual void start(HymnAudioPlaybackStore &player) = 0;
    void paintEvent(QPaintEvent *event) override;

private:
    void press();
    void follow();

    QPointer<HymnAudioPlaybackStore> _player;
    QString _trackId;
    bool _aiChoir;
    QString _idleTip;
};

class HymnInstrumentPlayButton final : public HymnPlayPill {
    Q_OBJECT
public:
    HymnInstrumentPlayButton(QString hymnId, QString title, QString pianoUrl, QString organUrl,
                             std::optional<QString> authorLine, std::optional<QString> artwork,
                             HymnAudioPlaybackStore &player, QWidget *parent = nullptr);

    // "Piano" then "Organ", each with its recording when it has one.
    [[nodiscard]] HymnInstruments _instruments() const { return hymnInstrumentsOf(_pianoUrl, _organUrl); }
    // What a tap plays when the hymn is not current.
    [[nodiscard]] HymnTrack track() const;

protected:
    void start(HymnAudioPlaybackStore &player) override;

private:
    QString _hymnId;
    QString _title;
    QString _pianoUrl;
    QString _organUrl;
    std::optional<QString> _authorLine;
    std::optional<QString> _artwork;
};

} // namespace lectorio
