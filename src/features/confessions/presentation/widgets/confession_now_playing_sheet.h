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

// The sheet's row of speed disc and titles over the scrubber, or the desktop
// panel's centred titles over the scrubber and a row of speed and transport.
enum class ConfessionNowPlayingLayout { sheet, desktopPanel };

class ConfessionNowPlayingSheet final : public QWidget {
    Q_OBJECT
public:
    ConfessionNowPlayingSheet(ConfessionDocument document, HymnAudioPlaybackStore &player,
                              std::function<void()> close, QWidget *parent = nullptr,
                              ConfessionNowPlayingLayout layout = ConfessionNowPlayingLayout::sheet);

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
    ConfessionNowPlayingLayout _layout;
    QPointer<HymnAudioPlaybackStore> _player;
    std::function<void()> _close;
    bool _closing = false;
    QWidget *_body;
    QVBoxLayout *_column;
    // Where the section line goes, and the row the transport joins (the column itself in the sheet).
    int _sectionAt = 1;
    QBoxLayout *_controlsRow = nullptr;
    NowPlayingCircleButton *_speed;
    KitText *_title;
    KitText *_subtitle;
    QWidget *_sectionLine = nullptr;
    QString _sectionLabel;
    ReaderRailScrubber *_scrubber;
    ConfessionTransportControls *_controls = nullptr;
    std::optional<std::pair<bool, int>> _controlsShown;
};

// The desktop now-playing panel's body for a confession track: the sheet's
// views laid out for the panel, over the document its id names, which loads
// once per document (before it loads: no section line, no previous or next).
class DesktopConfessionNowPlaying final : public QWidget {
    Q_OBJECT
public:
    using DocumentLoader = std::function<QCoro::Task<ConfessionDocument>(QString documentId)>;

    DesktopConfessionNowPlaying(QString trackId, HymnAudioPlaybackStore &player, DocumentLoader load = {},
                                QWidget *parent = nullptr);

    [[nodiscard]] ConfessionNowPlayingSheet *view() const { return _view; }
    [[nodiscard]] bool documentLoaded() const { return _loaded; }

private:
    static QCoro::Task<> _loadDocument(QPointer<DesktopConfessionNowPlaying> self, DocumentLoader load, QString id);
    void _show(ConfessionDocument document);

    QPointer<HymnAudioPlaybackStore> _player;
    ConfessionNowPlayingSheet *_view = nullptr;
    bool _loaded = false;
};

// Completes when the sheet closes.
QCoro::Task<> showConfessionNowPlayingSheet(QPointer<QWidget> context, ConfessionDocument document,
                                            QPointer<HymnAudioPlaybackStore> player);

} // namespace lectorio
