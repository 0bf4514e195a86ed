#pragma once

// The parts of the topics-by-reference card below its bars: the summary
// sentence, the drill-down rows and the section headers.

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QTextLayout;

namespace lectorio {

class KitText;

// One paragraph of four runs: bold in the type colour, plain, secondary, plain.
class SummarySentence final : public QWidget {
    Q_OBJECT
public:
    SummarySentence(QStringList runs, QColor color, QWidget *parent = nullptr);
    ~SummarySentence() override;
    [[nodiscard]] QString text() const { return _runs.join(QString()); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The sentence broken into lines at a width, kept until the width or the palette changes;
    // the text is shaped once and only broken again.
    [[nodiscard]] QTextLayout &laidOutAt(double width) const;

    QStringList _runs;
    QColor _color;
    mutable std::unique_ptr<QTextLayout> _layout;
    mutable double _layoutWidth = -1;
    mutable double _layoutHeight = 0;
    mutable QRgb _layoutText = 0;
    mutable QHash<int, int> _heights; // a layout asks at several widths in turn
};

// The connected passages, one row each with 6 of space below: the reference
// and the names of its topics, with an edge in the type colour. One view
// paints every row: a card may list hundreds.
class ConnectedPassageList final : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QString text;
        QString topicNames; // joined, or empty
    };

    ConnectedPassageList(QList<Row> rows, QColor color, QWidget *parent = nullptr);
    [[nodiscard]] const QList<Row> &rows() const { return _rows; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }
    // The box of a row at the current width.
    [[nodiscard]] QRectF rowRect(qsizetype row) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A row's texts laid out at a width: shaping them again at every paint costs more than drawing.
    struct LaidOutRow {
        QStaticText text;
        QStaticText topicNames;
        double height = 0;
    };
    // The rows laid out at a width, kept per width (a layout asks at several in turn).
    [[nodiscard]] const QList<LaidOutRow> &rowsAt(int width) const;

    QList<Row> _rows;
    QColor _color;
    mutable QHash<int, QList<LaidOutRow>> _laidOut;
};

[[nodiscard]] KitText *analyticsSectionHeader(const QString &text);

} // namespace lectorio
