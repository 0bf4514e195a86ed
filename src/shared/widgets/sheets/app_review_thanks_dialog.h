#pragma once

// Thanks the user and offers to rate the app: true when they chose to rate,
// false for "Not now" and any other way of closing.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class AppReviewStarRow;

class AppReviewThanksCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 360;

    AppReviewThanksCard(std::function<void(bool)> close, QWidget *parent = nullptr);

    [[nodiscard]] AppReviewStarRow *stars() const { return _stars; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *_card;
    QWidget *_column;
    AppReviewStarRow *_stars;
};

QCoro::Task<bool> showAppReviewThanksDialog(QPointer<QWidget> context);

} // namespace lectorio
