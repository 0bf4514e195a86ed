#pragma once

// The card that stands in for the journey hero once every chapter is answered.

#include <QWidget>

namespace lectorio {

class TriviaContinueCard final : public QWidget {
    Q_OBJECT
public:
    TriviaContinueCard(QString title, int finished, int total, QWidget *parent = nullptr);
    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] QString countLine() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _title;
    int _finished;
    int _total;
};

} // namespace lectorio
