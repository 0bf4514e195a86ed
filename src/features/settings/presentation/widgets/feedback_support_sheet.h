#pragma once

// The feedback and support sheet: a bug report, a feature request and a
// plain support e-mail, each opened in the user's mail program. When none
// opens, the support address goes to the clipboard and a notice says so.

#include "features/settings/application/feedback_mail.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// Opens a mailto: address; true when a mail program took it.
using MailLauncher = std::function<QCoro::Task<bool>(QString address)>;

// The system's launcher for mailto: addresses; any failure answers false.
[[nodiscard]] MailLauncher systemMailLauncher();

class FeedbackSupportCard final : public TapSurface {
    Q_OBJECT
public:
    FeedbackSupportCard(const QString &eyebrow, const QString &headline, const QString &body, const QString &icon,
                        std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &eyebrow() const { return _eyebrow; }
    [[nodiscard]] const QString &headline() const { return _headline; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _eyebrow;
    QString _headline;
};

class FeedbackSupportSheet final : public QWidget {
    Q_OBJECT
public:
    FeedbackSupportSheet(FeedbackMailSource source, MailLauncher launcher, QWidget *parent = nullptr);

    [[nodiscard]] QList<FeedbackSupportCard *> cards() const { return _cards; }

    // Opens the e-mail the builder makes; on failure copies the support
    // address and shows the 4-second notice. The sheet stays open.
    QCoro::Task<> mail(std::function<QString(const FeedbackMailSource &)> builder);

private:
    FeedbackMailSource _source;
    MailLauncher _launcher;
    QList<FeedbackSupportCard *> _cards;
};

// Shows the sheet over the window of `context`; completes when it closes.
QCoro::Task<> showFeedbackSupportSheet(QPointer<QWidget> context, FeedbackMailSource source = programFeedbackMailSource(),
                                       MailLauncher launcher = systemMailLauncher());

} // namespace lectorio
