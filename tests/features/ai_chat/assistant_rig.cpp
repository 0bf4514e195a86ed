/*
 * Builds a study store ready for a test and the commentary indexes it can be given. The
 * constructor initializes the store, and useCommentaries later installs a loader and hydrates from
 * it. Each asynchronous step runs to its end under a time limit, so callers see finished state.
 */
#include "assistant_rig.h"

#include "services/study/bible_study_store_lifecycle.h"
#include "services/bible/bible_json_service.h"
#include "support/run_task.h"

#include <QFile>

using namespace std::chrono_literals;

namespace lectorio::test {
namespace {

// Takes the list by value, so the coroutine owns its copy while the task runs.
QCoro::Task<QList<CommentaryCompactIndex>> givenCommentaries(QList<CommentaryCompactIndex> indexes) { co_return indexes; }

} // namespace

AssistantStudyRig::AssistantStudyRig()
{
    // Set before initialization, so a snapshot pushed from then on is dropped here.
    store.setPushTarget([](BibleStudySnapshot, QString) {});
    runWithin(BibleStudyStoreLifecycle::initialize(&store), 10s);
}

void AssistantStudyRig::useCommentaries(QList<CommentaryCompactIndex> indexes)
{
    store.setCommentaryLoader([indexes] { return givenCommentaries(indexes); });
    runWithin(store.hydrateCommentaries(), 10s);
}

void loadKjvIndex() { runWithin(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")), 30s); }

CommentaryCompactIndex conciseCommentary()
{
    QFile file(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the imported commentary is missing: set LECTORIO_TEST_COMMENTARY");
    return CommentaryCompactIndex::fromJson(json::parseObject(file.readAll()));
}

CommentaryCompactIndex oneRemarkCommentary(const QString &bookKey, const QString &author)
{
    Json file = Json::object();
    file["meta"] = Json{{"id", author.toLower().toStdString()}, {"author", author.toStdString()}, {"category", "Puritans"}};
    Json remark = Json::array();
    remark.push_back(Json{{"t", "God so loved"}});
    // Chapter and verse are string keys under the book.
    file["entries"][bookKey.toStdString()]["3"]["16"] = remark;
    return CommentaryCompactIndex::fromJson(file);
}

} // namespace lectorio::test
