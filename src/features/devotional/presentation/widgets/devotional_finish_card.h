#pragma once

// What the devotional session shows after the last step: "Journey
// complete", a look ahead at tomorrow's Scripture reading once tomorrow's
// plan has loaded, the reminder offer, the home-screen streak tip and "Done".

#include "services/devotional/progress/devotional_step.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class DevotionalProviders;
class KitText;

// The tool label of the first scripture step, none without one.
[[nodiscard]] std::optional<QString> devotionalTomorrowLabel(const QList<DevotionalStep> &steps);

// "Tomorrow's reading · <label>" after a calendar icon.
class DevotionalTomorrowLine final : public QWidget {
    Q_OBJECT
public:
    explicit DevotionalTomorrowLine(const QString &label, QWidget *parent = nullptr);
    [[nodiscard]] QString text() const;

private:
    KitText *_text;
};

// The tip to add the streak to the home screen: the desktop has no home-screen widget, so it draws nothing.
class DevotionalStreakWidgetTip final : public QWidget {
    Q_OBJECT
public:
    explicit DevotionalStreakWidgetTip(QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {0, 0}; }
};

class DevotionalFinishCard final : public QWidget {
    Q_OBJECT
public:
    // Tomorrow is the calendar day after today's (by the devotional process clock).
    DevotionalFinishCard(DevotionalProviders &providers, std::function<void()> onDone, QWidget *parent = nullptr);

    [[nodiscard]] static QString tomorrowKey();
    [[nodiscard]] DevotionalTomorrowLine *tomorrowLine() const { return _tomorrow; }
    [[nodiscard]] QWidget *doneButton() const { return _done; }

private:
    void _syncTomorrow();

    QPointer<DevotionalProviders> _providers;
    QString _tomorrowKey;
    QVBoxLayout *_tomorrowSlot;
    DevotionalTomorrowLine *_tomorrow = nullptr;
    QWidget *_done = nullptr;
};

} // namespace lectorio
