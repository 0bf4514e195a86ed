#pragma once

// The finish card's offer to turn on the daily devotional reminder. This
// desktop build is never granted reminder permission, so the offer keeps
// its flag and shows nothing.

#include <QWidget>

namespace lectorio {

class DevotionalReminderOffer final : public QWidget {
    Q_OBJECT
public:
    explicit DevotionalReminderOffer(QWidget *parent = nullptr);

    [[nodiscard]] bool isOffered() const { return _offered; }
    [[nodiscard]] QSize sizeHint() const override { return {0, 0}; }

private:
    bool _offered = false;
};

} // namespace lectorio
