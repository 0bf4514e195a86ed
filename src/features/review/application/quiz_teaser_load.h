#pragma once

// Loading a quiz landing card's teaser off the card's own turn.

#include "features/review/application/quiz_teaser.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace lectorio {

using QuizTeaserLoad = std::function<QCoro::Task<std::optional<QuizTeaser>>()>;

// Hands the loaded teaser to keep while card lives; a load that throws hands over none.
QCoro::Task<> loadQuizTeaserFor(QObject *card, QuizTeaserLoad load,
                                std::function<void(std::optional<QuizTeaser>)> keep);

} // namespace lectorio
