#pragma once

// The Bible-audio catalogue's pieces: a recording's header (title, narrator
// and licence, how many books are here, the download-all control and the
// chevron) and one book's row with its download, progress or remove control.

#include "shared/widgets/gestures/tap_surface.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;
class KitText;
class PaintedIconButton;

// A ring in the accent colour: the fraction, or turning at 0; optionally
// with a small stop square in its centre.
class BibleAudioRing final : public QWidget {
    Q_OBJECT
public:
    BibleAudioRing(int side, bool stopMark, QWidget *parent = nullptr);
    void setFraction(double fraction);
    [[nodiscard]] double fraction() const { return _fraction; }
    [[nodiscard]] bool spinning() const { return _fraction <= 0; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void syncSpin();

    bool _stopMark;
    double _fraction = 0;
    AnimationController *_spin;
};

class BibleAudioTranslationHeader final : public TapSurface {
    Q_OBJECT
public:
    BibleAudioTranslationHeader(const QString &title, const QString &subtitle, std::function<void()> onTap,
                                QWidget *parent = nullptr);

    // onDownloadAll empty with no run hides the control; with a run it stops it.
    void refresh(bool expanded, int installedCount, int totalCount, std::optional<double> bulkProgress,
                 std::function<void()> onDownloadAll);

    [[nodiscard]] QString countText() const;
    [[nodiscard]] bool countIsAccent() const { return _accentCount; }
    enum class Control { none, downloadAll, stop };
    [[nodiscard]] Control control() const { return _control; }
    [[nodiscard]] QString controlTip() const;
    [[nodiscard]] BibleAudioRing *ring() const { return _ring; }
    // 0 pointing right, 1 pointing down (open).
    [[nodiscard]] double chevronTurn() const;
    // Presses the control as a tap would.
    void pressControl();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *_count;
    QWidget *_controlBox;
    PaintedIconButton *_downloadAll;
    QWidget *_stop;
    BibleAudioRing *_ring;
    QWidget *_chevron;
    AnimationController *_turn;
    std::function<void()> _onDownloadAll;
    Control _control = Control::none;
    bool _accentCount = false;
    bool _expanded = false;
};

class BibleAudioBookRow final : public QWidget {
    Q_OBJECT
public:
    BibleAudioBookRow(const QString &title, int chapterCount, std::function<void()> onDownload,
                      std::function<void()> onRemove, QWidget *parent = nullptr);

    void refresh(bool installed, std::optional<double> progress);

    enum class Trailing { download, installed, progress };
    [[nodiscard]] Trailing trailing() const { return _trailing; }
    [[nodiscard]] BibleAudioRing *ring() const { return _ring; }
    [[nodiscard]] PaintedIconButton *button() const { return _button; }
    [[nodiscard]] QString chaptersText() const;

private:
    KitText *_chapters;
    PaintedIconButton *_button;
    BibleAudioRing *_ring;
    std::function<void()> _onDownload;
    std::function<void()> _onRemove;
    Trailing _trailing = Trailing::download;
};

} // namespace lectorio
