#pragma once

// Hears the devotional passage's chapter through the app-wide player: a
// "Listen" pill that turns Bible listening on (the passage's coordinator
// then plays the chapter) and, once that chapter is the player's, a play or
// pause button with a label that opens the full player. Nothing at all for
// a translation without audio.

#include "features/listening/presentation/widgets/bible_listening_services.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class PaintedIconButton;
class TapSurface;

class DevotionalListenButton final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 34;
    static constexpr int kRightGap = 10;

    DevotionalListenButton(BibleListeningServices services, QString translationId, QString bookId, int chapter,
                           std::function<void()> open = {}, QWidget *parent = nullptr);

    // The player's Bible track of this book in this translation.
    [[nodiscard]] QString wantId() const;
    // Nothing, the idle pill or the transport.
    enum class Face { none, idle, loaded };
    [[nodiscard]] Face face() const { return _face; }
    [[nodiscard]] QString labelText() const;
    [[nodiscard]] QString spokenLabel() const;
    [[nodiscard]] PaintedIconButton *playPauseButton() const { return _playPause; }
    [[nodiscard]] TapSurface *labelSurface() const { return _label; }
    [[nodiscard]] TapSurface *idleSurface() const { return _idle; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _sync();
    void _place();
    void _listen();
    [[nodiscard]] bool _loaded() const;
    [[nodiscard]] bool _playing() const;

    BibleListeningServices _services;
    QString _translationId;
    QString _bookId;
    int _chapter;
    std::function<void()> _open;
    Face _face = Face::none;
    TapSurface *_idle;
    PaintedIconButton *_playPause;
    TapSurface *_label;
};

} // namespace lectorio
