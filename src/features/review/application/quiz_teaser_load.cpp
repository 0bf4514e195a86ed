/*
 * Awaits a teaser load while watching the card through a QPointer, so a card destroyed during the
 * wait gets no callback and a failed load still reports an empty teaser.
 */
#include "features/review/application/quiz_teaser_load.h"

namespace lectorio {

QCoro::Task<> loadQuizTeaserFor(QObject *card, QuizTeaserLoad load,
                                std::function<void(std::optional<QuizTeaser>)> keep)
{
    const QPointer<QObject> alive(card);
    std::optional<QuizTeaser> teaser;
    // The call to load is inside the try as well, which also catches a throw made before any task
    // exists; keep runs outside it.
    try {
        QCoro::Task<std::optional<QuizTeaser>> loading = load();
        teaser = co_await std::move(loading);
    } catch (...) {
        teaser.reset();
    }
    if (alive)
        keep(std::move(teaser));
}

} // namespace lectorio
