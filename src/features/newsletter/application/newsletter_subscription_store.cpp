/*
 * Hands the parent to QObject and sets up nothing else.
 */
#include "features/newsletter/application/newsletter_subscription_store.h"

namespace lectorio {

NewsletterSubscriptionStore::NewsletterSubscriptionStore(QObject *parent) : QObject(parent) {}

} // namespace lectorio
