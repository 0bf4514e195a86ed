#pragma once

// The full-window read-aloud page shown instead of the now-playing sheet
// when a fold splits the window like a book: the chapter heard as a spread
// that follows the sounding verse, and a transport below it.

#include "features/listening/presentation/widgets/bible_listening_services.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class PaintedIconButton;
class ReadAloudSpread;

// Close, back 15 s, play or pause, ahead 15 s and the speed.
class ReadAloudControls final : public QWidget {
    Q_OBJECT
public:
    ReadAloudControls(HymnAudioPlaybackStore &player, std::function<void()> close, QWidget *parent = nullptr);

    [[nodiscard]] PaintedIconButton *closeButton() const { return _close; }
    [[nodiscard]] PaintedIconButton *playButton() const { return _play; }
    [[nodiscard]] PaintedIconButton *speedButton() const { return _speed; }

private:
    void _sync();

    QPointer<HymnAudioPlaybackStore> _player;
    PaintedIconButton *_close;
    PaintedIconButton *_back;
    PaintedIconButton *_play;
    PaintedIconButton *_ahead;
    PaintedIconButton *_speed;
};

// How the page loads a chapter's verses; the text service's unless a test gives another.
using ReadAloudChapterLoader =
    std::function<QCoro::Task<QMap<int, QString>>(QString bookId, int chapter, QString translation)>;

class BibleReadAloudPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 600;

    BibleReadAloudPage(BibleListeningServices services, QWidget *host, ReadAloudChapterLoader loader = {});

    [[nodiscard]] ReadAloudSpread *spread() const { return _spread; }
    [[nodiscard]] ReadAloudControls *controls() const { return _controls; }
    [[nodiscard]] bool showsProgress() const;
    [[nodiscard]] bool isClosing() const { return _closing; }
    [[nodiscard]] const std::optional<QString> &loadedKey() const { return _loadedKey; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _sync();
    void _close();
    void _frame();
    void _load(const QString &key, const QString &bookId, int chapter, const QString &translation);

    BibleListeningServices _services;
    ReadAloudChapterLoader _loader;
    QWidget *_progress;
    ReadAloudSpread *_spread;
    ReadAloudControls *_controls;
    std::optional<QString> _loadedKey;
    // None while the chapter loads.
    std::optional<QMap<int, QString>> _verses;
    quint64 _generation = 0;
    bool _closing = false;
};

// Opens the page over the context's window when a fold splits it like a book.
bool openBibleReadAloudIfBookPose(QWidget *context, const BibleListeningServices &services);

} // namespace lectorio
