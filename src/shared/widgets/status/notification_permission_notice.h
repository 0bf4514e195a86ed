#pragma once

// Why reminders cannot be switched on when the system refuses notifications;
// its one action closes it and changes nothing.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class NotificationPermissionNotice final : public QWidget {
    Q_OBJECT
public:
    explicit NotificationPermissionNotice(std::function<void()> onClose, QWidget *parent = nullptr);

    [[nodiscard]] QList<QWidget *> actions() const { return _actions; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QWidget *> _actions;
};

QCoro::Task<> showNotificationPermissionNotice(QPointer<QWidget> context);

} // namespace lectorio
