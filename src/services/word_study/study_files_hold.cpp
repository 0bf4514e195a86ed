/*
 * Counts the live holds and, when the last one ends, defers a call that lets the shared files go.
 * That call reads the count again, so a hold taken in the meantime keeps everything loaded.
 */
#include "services/word_study/study_files_hold.h"

#include "platform/freed_memory.h"
#include "services/lexicon/index/lexeme_index.h"
#include "services/word_study/word_study_service.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

#include <utility>

namespace lectorio {

namespace {

int held = 0;

struct Hook {
    QPointer<QObject> owner;
    std::function<void()> letGo;
};

QList<Hook> &hooks()
{
    static QList<Hook> all;
    return all;
}

void letGoOfStudyFiles()
{
    if (held > 0)
        return;
    // Hooks whose owner has died go first, because their function may still use that owner.
    hooks().removeIf([](const Hook &hook) { return !hook.owner; });
    for (const Hook &hook : std::as_const(hooks()))
        hook.letGo();
    LexemeIndex::letGo();
    WordStudyService::instance().letGoOfPreparedFigures();
    returnFreedMemoryWhenIdle();
}

} // namespace

StudyFilesHold::StudyFilesHold() { ++held; }

StudyFilesHold::~StudyFilesHold()
{
    if (--held == 0 && QCoreApplication::instance())
        deferCall(QCoreApplication::instance(), letGoOfStudyFiles);
}

int StudyFilesHold::holders() { return held; }

void StudyFilesHold::alsoLetGo(QObject *owner, std::function<void()> letGo)
{
    hooks().append({owner, std::move(letGo)});
}

} // namespace lectorio
