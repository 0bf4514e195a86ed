/*
 * Builds a centred column with a title, the location, the error and a button that sends the router
 * to the reader.
 */
#include "shared/navigation/not_found_screen.h"

#include "shared/navigation/placeholder_screen.h"
#include "shared/navigation/router.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lectorio {

NotFoundScreen::NotFoundScreen(Router &router, const QString &location, const QString &error, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NotFoundScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(pageTitleLabel(QStringLiteral("Page not found"), this));
    for (const QString &line : {location, error}) {
        auto *label = new QLabel(line, this);
        // The location may contain markup characters, which automatic format detection could
        // render as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto *back = new QPushButton(QStringLiteral("Back to the Bible"), this);
    back->setObjectName(QStringLiteral("backToBible"));
    layout->addWidget(back, 0, Qt::AlignCenter);
    // Queued, so that the click is fully handled before the navigation, which may delete this page
    // and its button. With the router as context, the connection ends if the router is destroyed.
    QObject::connect(back, &QPushButton::clicked, &router, [&router] { router.go(QStringLiteral("/bible")); },
                     Qt::QueuedConnection);
}

} // namespace lectorio
