#pragma once

// The parts of the topics-by-reference card below its bars: the summary
// sentence, the drill-down rows and the section headers.

#include <QColor>
#include <QStringList>
#include <QWidget>

namespace lectorio {

class KitText;

// One paragraph of four runs: bold in the type colour, plain, secondary, plain.
class SummarySentence final : public QWidget {
    Q_OBJECT
public:
    SummarySentence(QStringList runs, QColor color, QWidget *parent = nullptr);
    [[nodiscard]] QString text() const { return _runs.join(QString()); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList _runs;
    QColor _color;
};

// A connected passage: its reference and the names of its topics, with an
// edge in the type colour. Painted by itself: a card may list hundreds.
class ConnectedPassageRowView final : public QWidget {
    Q_OBJECT
public:
    ConnectedPassageRowView(const QString &text, const QStringList &topicNames, QColor color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
};

[[nodiscard]] KitText *analyticsSectionHeader(const QString &text);

} // namespace lectorio
