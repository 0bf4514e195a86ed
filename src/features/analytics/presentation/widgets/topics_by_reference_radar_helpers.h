#pragma once

// The parts of the topics-by-reference card below its bars: the summary
// sentence, the drill-down rows and the section headers.

#include <QColor>
#include <QHash>
#include <QStringList>
#include <QWidget>

#include <memory>

class QTextDocument;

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
    // The sentence laid out at a width, kept until the width or the palette changes.
    [[nodiscard]] QTextDocument &laidOutAt(double width) const;

    QStringList _runs;
    QColor _color;
    mutable std::unique_ptr<QTextDocument> _document;
    mutable double _documentWidth = -1;
    mutable QRgb _documentText = 0;
    mutable QHash<int, int> _heights; // a layout asks at several widths in turn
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
