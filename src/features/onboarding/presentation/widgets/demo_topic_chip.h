#pragma once

// A topic pill of the Bible tour's sample cards: text and a border at 55 %
// in the topic's colour over a fill of it at 16 %; where asked, black at
// 60 % under a palette with a theme gradient instead.

#include <QWidget>

namespace lectorio {

// The topic's colour in the shared demo table, else the palette's muted text.
[[nodiscard]] QColor demoTopicColour(const QString &topic);

class DemoTopicChip final : public QWidget {
    Q_OBJECT
public:
    struct Look {
        double fontSize = 11;
        bool darkUnderThemeGradient = false;
    };

    DemoTopicChip(QString topic, Look look, QWidget *parent = nullptr);

    [[nodiscard]] const QString &topic() const { return _topic; }
    // The fill as painted in the current palette.
    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _topic;
    Look _look;
};

} // namespace lectorio
