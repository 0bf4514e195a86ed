/*
 * Shows a button that opens the quiz on one topic, or collapses to nothing when the topic has too
 * few proof texts; the choice is made once, in the constructor.
 */
#include "features/topics/presentation/widgets/topic_quiz_button.h"

#include "features/topics/application/topic_locations.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/outlined_run_button.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QVBoxLayout>

namespace lectorio {

TopicQuizButton::TopicQuizButton(QString topicId, int proofCount, QPointer<Router> router, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicQuizButton"));
    auto *layout = flushColumn(this);
    // With 2 texts the widget is 0 by 0 and button() stays null; with 3 the button is built.
    if (proofCount < kMinProofTexts) {
        setFixedSize(0, 0);
        return;
    }
    layout->setContentsMargins(0, 12, 0, 0);
    auto *button = new OutlinedRunButton([router, topicId] {
        if (router)
            router->push(topicQuizLocation(topicId));
    });
    button->setFace(QStringLiteral("quiz"), QStringLiteral("Test your knowledge"), true);
    layout->addWidget(button);
    _button = button;
}

} // namespace lectorio
