#pragma once

// Where the updater talks to the user: the update card while an update is
// ready and not dismissed, nothing (zero-sized) otherwise. A new ready build
// replaces the card, fading and sliding in over 220 ms.

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace lectorio {

class DesktopUpdateController;
class UpdateCard;

class DesktopUpdateBanner final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSwitchMs = 220;
    // The incoming card starts this share of its height below its place.
    static constexpr double kSlideShare = 0.12;

    explicit DesktopUpdateBanner(DesktopUpdateController &controller, QWidget *parent = nullptr);
    ~DesktopUpdateBanner() override;

    // The card shown (or coming in), none while nothing is ready.
    [[nodiscard]] UpdateCard *card() const;
    // The build the card is for; 0 for the empty placeholder.
    [[nodiscard]] qint64 shownBuild() const { return _build; }
    [[nodiscard]] bool isSwitching() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void announceSize();
    void placeCards();
    void finishSwitch();

    QPointer<DesktopUpdateController> _controller;
    QPointer<UpdateCard> _card;
    QPointer<UpdateCard> _leaving;
    QVariantAnimation *_switch = nullptr;
    qint64 _build = 0;
};

} // namespace lectorio
