#pragma once

#include <QObject>

#include <functional>

namespace lectorio {

// Held by each shown word study and lexicon page. Once none has been held for
// a turn of the event loop, the files only they read (the lexeme index, the
// prepared Strong's figures, and what the hooks add) are let go: shared while
// another holder keeps them, read again when next asked for. A page replaced
// by the next one keeps them.
class StudyFilesHold final {
public:
    StudyFilesHold();
    ~StudyFilesHold();
    StudyFilesHold(const StudyFilesHold &) = delete;
    StudyFilesHold &operator=(const StudyFilesHold &) = delete;

    [[nodiscard]] static int holders();
    // Also run when the files are let go, for as long as `owner` lives.
    static void alsoLetGo(QObject *owner, std::function<void()> letGo);
};

} // namespace lectorio
