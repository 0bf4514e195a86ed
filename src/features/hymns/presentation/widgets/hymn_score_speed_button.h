#pragma once

// The speed chip of the score player's transport and its sheet: "Playback
// speed" over one chip per speed from 0.25× to 3×, the current one filled.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class KitText;

// 0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 3.
[[nodiscard]] QList<double> hymnScoreSpeedOptions();

class HymnScoreSpeedList final : public QWidget {
    Q_OBJECT
public:
    HymnScoreSpeedList(double rate, std::function<void(double)> onPick, QWidget *parent = nullptr);

    [[nodiscard]] const QList<QWidget *> &chips() const { return _chips; }
    // None when no option is within 0.001 of the rate.
    [[nodiscard]] QWidget *selectedChip() const { return _selected; }

private:
    QList<QWidget *> _chips;
    QWidget *_selected = nullptr;
};

class HymnScoreSpeedButton final : public QWidget {
    Q_OBJECT
public:
    HymnScoreSpeedButton(double rate, std::function<void(double)> onChanged, QWidget *parent = nullptr);

    // "1×", "0.75×", "1.1×": whole rates without decimals, others in their shortest form.
    [[nodiscard]] static QString label(double rate);
    // Completes when the sheet closes; a tap reports its speed and closes it.
    static QCoro::Task<> _open(QPointer<QWidget> context, double rate, std::function<void(double)> onChanged);

    void setRate(double rate);
    [[nodiscard]] double rate() const { return _rate; }
    [[nodiscard]] QString text() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double _rate;
    std::function<void(double)> _onChanged;
    KitText *_label;
};

} // namespace lectorio
