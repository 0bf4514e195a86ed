#pragma once

// The small pills of the verse sheet's hymn and letter cards: a bordered tag
// on the light surface, and a tradition's name in its colour.

#include "shared/widgets/text/kit_text.h"

#include <QWidget>

namespace lectorio {

// A small bordered tag on the light surface ("PERSONAL", "Psalm 90").
class VerseTagPill final : public QWidget {
    Q_OBJECT
public:
    VerseTagPill(QString text, int weight, ColourRole colour, QWidget *parent = nullptr);
    [[nodiscard]] const QString &text() const { return _text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    QFont _font;
    ColourRole _colour;
};

// A tradition's name in its colour on a pill bordered in it.
class VerseTraditionPill final : public QWidget {
    Q_OBJECT
public:
    explicit VerseTraditionPill(QString tradition, QWidget *parent = nullptr);
    [[nodiscard]] const QString &tradition() const { return _tradition; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _tradition;
    QSize _hint;
};

} // namespace lectorio
