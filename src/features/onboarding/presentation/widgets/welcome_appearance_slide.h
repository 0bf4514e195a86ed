#pragma once

// The second welcome slide: the reader palette picked from a grid of
// swatches with a live preview; the first time the slide is shown the grid
// scrolls down by itself and back, to show there is more below.

#include "utils/one_shot_timer.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <memory>

class QGraphicsOpacityEffect;

namespace lectorio {

class AnimationController;
class ReadingPreferencesStore;
class WelcomeCarouselMemory;
class WelcomeThemePreviewCard;
class WelcomeThemeSwatch;

class WelcomeThemeGrid final : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kColumns = 5;

    WelcomeThemeGrid(ReadingPreferencesStore &store, WelcomeCarouselMemory &memory, OneShotTimers timers,
                     QWidget *parent = nullptr);

    [[nodiscard]] const QList<WelcomeThemeSwatch *> &swatches() const { return _swatches; }
    [[nodiscard]] WelcomeThemeSwatch *swatch(const QString &paletteId) const;
    [[nodiscard]] bool teased() const { return _teased; }
    [[nodiscard]] bool dragged() const { return _dragged; }
    [[nodiscard]] bool isTeasing() const;
    void setActive(bool active);
    void setThemeId(const QString &id);

    // The teaser's steps, public for tests that drive its timers.
    void _scheduleTeaser();
    [[nodiscard]] bool _canTease() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrange();
    void runTeaser();
    void scrollBackUp();
    void onUserScroll();

    QPointer<ReadingPreferencesStore> _store;
    WelcomeCarouselMemory &_memory;
    QWidget *_content;
    QList<WelcomeThemeSwatch *> _swatches;
    QGraphicsOpacityEffect *_mask;
    AnimationController *_scroll;
    std::unique_ptr<OneShotTimer> _timer;
    bool _active = false;
    bool _teased;
    bool _dragged = false;
    bool _restored = false;
};

class WelcomeAppearanceSlide final : public QWidget {
    Q_OBJECT
public:
    WelcomeAppearanceSlide(ReadingPreferencesStore &store, WelcomeCarouselMemory &memory,
                           OneShotTimers timers = eventLoopTimers(), QWidget *parent = nullptr);

    void setActive(bool active);
    [[nodiscard]] WelcomeThemeGrid *grid() const { return _grid; }
    [[nodiscard]] WelcomeThemePreviewCard *preview() const { return _preview; }

private:
    void follow();

    QPointer<ReadingPreferencesStore> _store;
    WelcomeThemePreviewCard *_preview;
    WelcomeThemeGrid *_grid;
};

} // namespace lectorio
