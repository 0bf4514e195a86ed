#pragma once

// What the reader hands its chapter control bar: the steps to the previous
// and next chapter with their labels when they leave the book, listening
// from the chapter shown (the bar adds the insights entry). An empty action hides its button.

#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

struct ReaderControlBarInputs {
    QString translationId;
    QString bookId;
    std::function<void()> previous;
    std::function<void()> next;
    bool previousCrossesBook = false;
    bool nextCrossesBook = false;
    // "Genesis 50" when the step leaves the book.
    std::optional<QString> previousLabel;
    std::optional<QString> nextLabel;
    // Only while continuous reading shows another chapter than the loaded one.
    std::function<void()> listenHere;
};

} // namespace lectorio
