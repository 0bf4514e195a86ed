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

    // The card's shadow is drawn within this widget: the band's side inset
    // and the room below hold all of it.
    static constexpr int kSideInset = 20;
    static constexpr int kShadowRoom = 30;

    [[nodiscard]] QString summary() const;
    void open();

private:
    void refresh();

    QPointer<HymnAudioPlaybackStore> _player;
    QPointer<Router> _router;
    KitText *_summary;
};

} // namespace lectorio
