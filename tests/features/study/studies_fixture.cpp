/*
 * Loads the KJV books and then the store, saves five one-verse passages, and hangs two topics and
 * two links on them. The topic and link steps name passages by the header's id constants, so they
 * rely on the passages having been made first.
 */
#include "studies_fixture.h"

#include "services/bible/bible_json_service.h"
#include "support/run_task.h"

#include <QTest>

using namespace std::chrono_literals;

namespace lectorio::test {

void loadKjv() { runWithin(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")), 30s); }

StudiesFixture::StudiesFixture()
{
    loadKjv();
    harness.load();
    BibleStudyStore &store = harness.store;
    const struct {
        const char *book;
        int chapter;
        int verse;
    } ranges[] = {{"genesis", 1, 1}, {"genesis", 10, 1}, {"1-john", 3, 16}, {"acts", 2, 1}, {"1-corinthians", 13, 4}};
    for (const auto &range : ranges) {
        const auto id = runWithin(
            store.ensurePassageForRange(QString::fromLatin1(range.book), range.chapter, range.verse, range.verse), 30s);
        // qFatal ends the whole process, so no test goes on with a passage missing. The check
        // covers only that an id came back, not that it equals the header's constant.
        if (!id)
            qFatal("the KJV fixture passage %s was not made", range.book);
    }
    creation = runWithin(store.addTopic(QStringLiteral("Creation"), QStringLiteral("#3498DB")), 5s);
    love = runWithin(store.addTopic(QStringLiteral("Love"), QStringLiteral("#E74C3C")), 5s);
    runWithin(store.assignTopicToPassage(kGenesis1, creation.id), 5s);
    runWithin(store.assignTopicToPassage(kActs, creation.id), 5s);
    runWithin(store.assignTopicToPassage(kFirstJohn, love.id), 5s);
    runWithin(store.addReference(kGenesis1, kFirstJohn, ReferenceType::typology), 5s);
    runWithin(store.addReference(kActs, kFirstCorinthians, ReferenceType::fulfillment), 5s);
}

} // namespace lectorio::test
