#pragma once

// The narration sheet opened from the reader's listen pill: speed, title,
// the section being read, the scrubber and the transport row. It follows
// the app-wide player and closes itself once no confession track plays.

#include "models/confessions/confession_document.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class ConfessionTransportControls;
class HymnAudioPlaybackStore;
class KitText;
class NowPlayingCircleButton;
class ReaderRailScrubber;

// The section the player's queue index names, clamped to the document; none without sections.
[[nodiscard]] std::optional<ConfessionSection> confessionNarratedSection(const ConfessionDocument &document,
                                                                         int queueIndex);

class ConfessionNowPlayingSheet final : public QWidget {
    Q_OBJECT
public:
    ConfessionNowPlayingSheet(ConfessionDocument document, HymnAudioPlaybackStore &player,
                              std::function<void()> close, QWidget *parent = nullptr);

    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString subtitleText() const;
    [[nodiscard]] QString sectionLabel() const { return _sectionLabel; }
    [[nodiscard]] QString speedText() const;
    [[nodiscard]] ConfessionTransportControls *controls() const { return _controls; }
    [[nodiscard]] ReaderRailScrubber *scrubber() const { return _scrubber; }

private:
    void _sync();
    void _placeControls(bool playing, int index);

    ConfessionDocument _document;
    QPointer<HymnAudioPlaybackStore> _player;
    std::function<void()> _close;
    bool _closing = false;
    QWidget *_body;
    QVBoxLayout *_column;
    NowPlayingCircleButton *_speed;
    KitText *_title;
    KitText *_subtitle;
    QWidget *_sectionLine = nullptr;
    QString _sectionLabel;
    ReaderRailScrubber *_scrubber;
    ConfessionTransportControls *_controls = nullptr;
    std::optional<std::pair<bool, int>> _controlsShown;
};

// Completes when the sheet closes.
QCoro::Task<> showConfessionNowPlayingSheet(QPointer<QWidget> context, ConfessionDocument document,
                                            QPointer<HymnAudioPlaybackStore> player);

} // namespace lectorio
