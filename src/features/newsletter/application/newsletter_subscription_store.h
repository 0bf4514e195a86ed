#pragma once

#include <QObject>

namespace lectorio {

// A change notifier without state.
class NewsletterSubscriptionStore final : public QObject {
    Q_OBJECT
public:
    explicit NewsletterSubscriptionStore(QObject *parent = nullptr);

Q_SIGNALS:
    void changed();
};

} // namespace lectorio
