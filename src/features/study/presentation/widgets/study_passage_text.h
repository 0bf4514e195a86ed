#pragma once

// A study's passage text: two lines with an ellipsis and, when longer, a tap
// opens it into a scrolling box of bounded height and a second tap closes it.

#include "shared/widgets/text/kit_text.h"

#include <QWidget>

class QScrollArea;

namespace lectorio {

class AnimationController;
class KitIcon;

class StudyPassageText final : public QWidget {
    Q_OBJECT
public:
    explicit StudyPassageText(QString text, QWidget *parent = nullptr);

    // Another text shows collapsed; the same text keeps the state.
    void setText(const QString &text);
    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] bool isExpanded() const { return _expanded; }
    [[nodiscard]] bool overflows() const;
    // The width the text is measured at.
    [[nodiscard]] double measureWidth() const;
    // min(0.35 × the window's height, 190).
    [[nodiscard]] int expandedBoxHeight() const;
    [[nodiscard]] KitIcon *chevron() const { return _chevron; }
    [[nodiscard]] QScrollArea *expandedBox() const { return _box; }

    [[nodiscard]] static KitTextStyle textStyle();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] int targetHeight() const;
    void refresh(bool animate);

    QString _text;
    bool _expanded = false;
    int _fromHeight = 0;
    int _toHeight = 0;
    AnimationController *_size;
    AnimationController *_turn;
    KitText *_collapsed;
    QScrollArea *_box;
    KitText *_full;
    KitIcon *_chevron;
};

} // namespace lectorio
