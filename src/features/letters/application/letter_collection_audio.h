#pragma once

// The narration of a whole installed letter collection, given its data file.

#include "models/letters/letter_body.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>

namespace lectorio {

// What a bundle tells back: the letters it had, those whose narration is
// complete afterwards, and why the first of the others did not come.
struct LetterBundleReport {
    int letters = 0;
    int arrived = 0;
    std::exception_ptr failure;

    // What a user is told when not every letter's narration arrived; empty when all did.
    [[nodiscard]] QString sentence() const;
};

struct LetterBundleControl {
    // Microseconds of a steady clock; failed letters are timed with it.
    std::function<qint64()> nowMicros;
    // Asked before each letter; false ends the bundle there.
    std::function<bool()> keepGoing;
    // Filled in when given.
    LetterBundleReport *report = nullptr;
};

class LetterCollectionAudio final {
public:
    LetterCollectionAudio() = delete;

    // Once failed letters have taken longer than this, the rest of the
    // collection is left untried.
    static constexpr std::chrono::microseconds kFailedTimeBudget = std::chrono::seconds(180);

    // The letter bodies of the file in order; none at all when the file is
    // missing, is no JSON or any body does not parse.
    [[nodiscard]] static QList<LetterBody> _bodiesIn(const QString &dataPath);
    // Downloads every body's narration in turn, reporting the collection's
    // fraction; the sum of the sizes of the narrations complete afterwards.
    static QCoro::Task<qint64> bundleCollectionAudio(QString dataPath, std::function<void(double)> onProgress,
                                                     LetterBundleControl control = {});
    // Deletes the narration of every body of the file.
    static QCoro::Task<> removeCollectionAudio(QString dataPath);

    [[nodiscard]] static qint64 steadyMicros();
};

} // namespace lectorio
