#pragma once

// The word scope of the Bible tour's tap demo: the tapped word's lemma,
// transliteration, Strong's number and gloss, a donut of its renderings
// with the occurrences in the middle, and one bar per rendering.

#include "features/onboarding/application/tap_demo_content.h"

#include <QWidget>

namespace lectorio {

class KitText;

// A ring of 16 px strokes: a faint full circle, one arc per segment from the
// top clockwise, and a muted arc for what the segments leave of the total.
class LexiconDonut final : public QWidget {
    Q_OBJECT
public:
    struct Arc {
        QColor colour;
        double sweepDegrees = 0;
    };

    LexiconDonut(QList<QColor> colours, QList<int> values, int total, QWidget *middle, int size = 150,
                 QWidget *parent = nullptr);

    // The arcs as painted, the remainder last when there is one.
    [[nodiscard]] static QList<Arc> arcsFor(const QList<QColor> &colours, const QList<int> &values, int total);
    [[nodiscard]] QList<Arc> arcs() const { return arcsFor(_colours, _values, _total); }
    [[nodiscard]] int total() const { return _total; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QColor> _colours;
    QList<int> _values;
    int _total;
};

// One rendering: its dot, its text, a bar of count ÷ the entry's largest count, the count.
class _RenderingRow final : public QWidget {
    Q_OBJECT
public:
    _RenderingRow(DemoRendering rendering, int largest, QWidget *parent = nullptr);

    [[nodiscard]] const DemoRendering &rendering() const { return _rendering; }
    [[nodiscard]] double fillShare() const;
    [[nodiscard]] QSize sizeHint() const override { return {300, 22}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DemoRendering _rendering;
    int _largest;
};

class TapDemoLexiconPanel final : public QWidget {
    Q_OBJECT
public:
    explicit TapDemoLexiconPanel(const DemoLexEntry &entry, QWidget *parent = nullptr);

    [[nodiscard]] KitText *subtitle() const { return _subtitle; }
    [[nodiscard]] LexiconDonut *donut() const { return _donut; }
    [[nodiscard]] const QList<_RenderingRow *> &rows() const { return _rows; }

private:
    KitText *_subtitle;
    LexiconDonut *_donut;
    QList<_RenderingRow *> _rows;
};

// The panel in the card style, bordered in the primary colour at 45 %.
class DemoLexiconCallout final : public QWidget {
    Q_OBJECT
public:
    explicit DemoLexiconCallout(const DemoLexEntry &entry, QWidget *parent = nullptr);

    [[nodiscard]] TapDemoLexiconPanel *panel() const { return _panel; }

private:
    TapDemoLexiconPanel *_panel;
};

} // namespace lectorio
