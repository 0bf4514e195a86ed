#pragma once

// The row that opens a sermon's video outside the app, and the caption over
// it where no summary was made.

#include "shared/widgets/gestures/tap_surface.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Opens the link (at a second when given) in the system's browser or video
// program; says "Couldn't open the video." when that fails.
QCoro::Task<> openJournalYoutube(QPointer<QWidget> context, QString link, std::optional<int> atSeconds = std::nullopt);

class JournalYoutubeLinkBar final : public TapSurface {
    Q_OBJECT
public:
    explicit JournalYoutubeLinkBar(QString link, QWidget *parent = nullptr);

    [[nodiscard]] QString shownAddress() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool pressed) override;

private:
    QString _link;
};

class JournalWatchInstead final : public QWidget {
    Q_OBJECT
public:
    JournalWatchInstead(QString link, QString caption, QWidget *parent = nullptr);
};

} // namespace lectorio
