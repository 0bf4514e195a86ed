#pragma once

// "Downloads": how many hymns are saved for offline play and their size;
// a tap opens the downloads sheet. Nothing shows while none is saved.

#include <QPointer>
#include <QWidget>

namespace lectorio {

class HymnAudioPlaybackStore;
class KitText;
class Router;

class HymnsDownloadsCard final : public QWidget {
    Q_OBJECT
public:
    HymnsDownloadsCard(HymnAudioPlaybackStore &player, QPointer<Router> router, QWidget *parent = nullptr);

    [[nodiscard]] QString summary() const;
    void open();

private:
    void refresh();

    QPointer<HymnAudioPlaybackStore> _player;
    QPointer<Router> _router;
    KitText *_summary;
};

} // namespace lectorio
