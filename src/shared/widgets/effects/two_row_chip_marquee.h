#pragma once

// Two endless rows of tinted chips gliding in opposite directions at 22
// pixels a second; a row whose chips fit its band shows them once, still.

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

namespace lectorio {

class AnimationController;

struct MarqueeChip {
    QString label;
    QColor color;
    std::function<void()> onTap;
};

class MarqueeRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 38;
    static constexpr double kSpeed = 22; // pixels per second

    MarqueeRow(QList<MarqueeChip> chips, bool rightward, QWidget *parent = nullptr);

    // ceil(band / copy) + 1 copies, 2 to 16; 2 before the copy is measured.
    [[nodiscard]] static int copyCountFor(double bandWidth, double copyWidth);
    [[nodiscard]] static std::chrono::milliseconds periodFor(double copyWidth);

    void setChips(QList<MarqueeChip> chips);
    // Where chips standing still begin, so they line up with the content beside the band.
    void setRestInset(int inset);
    [[nodiscard]] QStringList labels() const;
    [[nodiscard]] double copyWidth() const { return _copyWidth; }
    [[nodiscard]] int copyCount() const { return int(_copies.size()); }
    [[nodiscard]] const AnimationController &controller() const { return *_controller; }
    // One copy of the chips fits the band: it is shown alone and still.
    [[nodiscard]] bool fits() const;
    // The horizontal shift of the copies now.
    [[nodiscard]] double shift() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, kHeight}; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    [[nodiscard]] QWidget *_copy();
    void _measure();
    void rebuildCopies();
    void placeCopies();

    QList<MarqueeChip> _chips;
    bool _rightward;
    AnimationController *_controller;
    double _copyWidth = 0;
    int _restInset = 0;
    QList<QWidget *> _copies;
    std::function<void()> _syncMotion;
};

class TwoRowChipMarquee final : public QWidget {
    Q_OBJECT
public:
    explicit TwoRowChipMarquee(QList<MarqueeChip> chips, int restInset = 0, QWidget *parent = nullptr);

    [[nodiscard]] MarqueeRow *topRow() const { return _top; }
    [[nodiscard]] MarqueeRow *bottomRow() const { return _bottom; }

private:
    MarqueeRow *_top = nullptr;
    MarqueeRow *_bottom = nullptr;
};

} // namespace lectorio
