#pragma once

// What the Bible audio catalogue tells a user after a book's download: why it
// failed, that the server has no audio for the book, or nothing.

#include <QString>

#include <exception>

namespace lectorio {

// Empty when chapters were stored.
[[nodiscard]] QString bibleAudioDownloadWords(std::exception_ptr failure, int stored);

} // namespace lectorio
