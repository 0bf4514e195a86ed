#pragma once

// The book's strip at the head of a journey: "Book NN · Journey", the book's
// name, the finished count with its bar and, when it opens the book, a go
// button; on the book screen a back row above it.

#include "services/bible/bible_canon.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace lectorio {

// A 5 px bar (radius 3) of the accent over white at 18 %.
class TriviaProgressBar final : public QWidget {
    Q_OBJECT
public:
    TriviaProgressBar(double fraction, QColor accent, QWidget *parent = nullptr);
    [[nodiscard]] double fraction() const { return _fraction; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _fraction;
    QColor _accent;
};

class TriviaJourneyStrip final : public QWidget {
    Q_OBJECT
public:
    TriviaJourneyStrip(CanonBook book, int number, int finished, int count, std::function<void()> onBack = {},
                       std::function<void()> onOpen = {}, QWidget *parent = nullptr);
    // "Book 01 · Journey".
    [[nodiscard]] static QString kicker(int number);
    [[nodiscard]] QString countLine() const;
    [[nodiscard]] QWidget *goButton() const { return _go; }

private:
    QWidget *_backRow(std::function<void()> onBack);
    QWidget *_text();
    QWidget *_goButton(std::function<void()> onOpen);
    CanonBook _book;
    int _number;
    int _finished;
    int _count;
    QWidget *_go = nullptr;
};

} // namespace lectorio
