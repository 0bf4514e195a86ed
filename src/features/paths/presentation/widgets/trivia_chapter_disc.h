#pragma once

// The round, raised disc of one trivia chapter with its number.

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace lectorio {

// done: a finished round; current: the chapter the journey offers next; open: any other.
enum class TriviaNodeState { done, current, open };

[[nodiscard]] QColor triviaNodeFill(TriviaNodeState state, const QColor &tint);
[[nodiscard]] QColor triviaNodeInk(TriviaNodeState state, const QColor &tint);

class TriviaChapterDisc final : public QWidget {
    Q_OBJECT
public:
    TriviaChapterDisc(int chapter, TriviaNodeState state, QColor tint, double size, QWidget *parent = nullptr);
    void setPointer(bool pressed, bool hovered);
    [[nodiscard]] bool isPressed() const { return _pressed; }
    // The circle's box inside the widget, which keeps room for the shadows.
    [[nodiscard]] QRectF circle() const;
    [[nodiscard]] static int margin(double size);
    // How often the disc was drawn afresh rather than from its kept picture.
    [[nodiscard]] int drawings() const { return _drawings; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _draw(QPainter &painter);
    int _chapter;
    TriviaNodeState _state;
    QColor _tint;
    double _size;
    bool _pressed = false;
    bool _hovered = false;
    QPixmap _picture;
    int _drawings = 0;
};

} // namespace lectorio
