/*
 * Builds the same study data on every run, so that analytics tests can compare against known
 * counts. Filling first makes the passages through the store, then adds the Tobit passage, topics,
 * topic map and links to a snapshot and puts it back in one refresh. The map and the links name
 * passages by their position in the range table, which makes that table's order part of the data.
 * One fixture owns a store to be filled this way, another an empty store that a test edits through
 * snapshots.
 */
#pragma once

// A study store for the analytics tests: 15 topics named after Nave's
// topics, 60 KJV passages over 20 books (made through the store from the
// KJV text) plus one Tobit passage the KJV lacks, 40 reference links of 12
// types (one to a passage no longer in the store) and one passage with three
// topics.

#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "services/bible/bible_json_service.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"

#include <QStringList>

#include <array>
#include <chrono>
#include <functional>

namespace lectorio::test {

// Verses first to last, both included; a single verse repeats its number, as John 3:16 does with
// 16, 16.
struct FixtureRange {
    const char *book;
    int chapter;
    int first;
    int last;
};

// Book counts: psalms, romans 6; john, isaiah 5; genesis, matthew, hebrews 4;
// luke, exodus, acts 3; mark, ephesians, galatians, james, proverbs,
// deuteronomy, leviticus 2; daniel, jeremiah, joshua 1.
inline const std::array<FixtureRange, 60> &analyticsFixtureRanges()
{
    // Counted from 0, row 8 is Romans 8:28-30, row 12 John 3:16 and row 30 Hebrews 11:1. A row
    // inserted or moved shifts the meaning of the indexes used in passageTopics() and
    // references(). With fewer than 60 rows the array would still compile, ending in rows with a
    // null book.
    static const std::array<FixtureRange, 60> ranges{{
        {"psalms", 23, 1, 4},    {"psalms", 51, 10, 12},  {"psalms", 91, 1, 2},      {"psalms", 103, 8, 12},
        {"psalms", 119, 105, 105}, {"psalms", 32, 1, 5},  {"romans", 3, 23, 26},     {"romans", 5, 8, 8},
        {"romans", 8, 28, 30},   {"romans", 10, 9, 10},   {"romans", 12, 1, 2},      {"romans", 6, 23, 23},
        {"john", 3, 16, 16},     {"john", 1, 1, 3},       {"john", 11, 25, 26},      {"john", 14, 6, 6},
        {"john", 15, 12, 13},    {"isaiah", 53, 5, 6},    {"isaiah", 40, 31, 31},    {"isaiah", 1, 18, 18},
        {"isaiah", 55, 6, 7},    {"isaiah", 11, 2, 2},    {"genesis", 1, 1, 3},      {"genesis", 15, 6, 6},
        {"genesis", 9, 13, 13},  {"genesis", 2, 2, 3},    {"matthew", 5, 7, 7},      {"matthew", 6, 9, 13},
        {"matthew", 28, 5, 6},   {"matthew", 22, 37, 39}, {"hebrews", 11, 1, 1},     {"hebrews", 9, 22, 22},
        {"hebrews", 8, 10, 10},  {"hebrews", 4, 9, 10},   {"luke", 15, 7, 7},        {"luke", 24, 6, 7},
        {"luke", 11, 9, 10},     {"exodus", 20, 8, 11},   {"exodus", 34, 6, 7},      {"exodus", 12, 13, 13},
        {"acts", 2, 38, 38},     {"acts", 1, 8, 8},       {"acts", 3, 19, 19},       {"mark", 11, 24, 24},
        {"mark", 2, 27, 28},     {"ephesians", 2, 8, 9},  {"ephesians", 1, 7, 7},    {"galatians", 2, 16, 16},
        {"galatians", 5, 22, 23}, {"james", 1, 5, 5},     {"james", 2, 17, 17},      {"proverbs", 3, 5, 6},
        {"proverbs", 9, 10, 10}, {"deuteronomy", 7, 9, 9}, {"deuteronomy", 6, 4, 5}, {"leviticus", 17, 11, 11},
        {"leviticus", 19, 18, 18}, {"daniel", 9, 9, 9},   {"jeremiah", 31, 31, 33},  {"joshua", 1, 9, 9},
    }};
    return ranges;
}

// The fixture's data, put into any loaded store (the booted program's too).
struct AnalyticsStudyData {
    // In the order of analyticsFixtureRanges.
    QStringList passageIds;
    QString tobitId = QStringLiteral("tobit_4_7");
    // Deliberately not added to the store by fill(), so a link to it points at nothing.
    QString goneId = QStringLiteral("tobit_12_8");

    // Loads the KJV and fills the store.
    void fill(BibleStudyStore &target)
    {
        using namespace std::chrono_literals;
        // The passages below take their text from this translation, so it has to be loaded first.
        runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")));
        // Without this a second fill would append, and the indexes would go on naming the ids of
        // the first.
        passageIds.clear();
        // One passage after another, so that passageIds[i] belongs to range i. Calling value() on
        // a missing result stops the fill instead of letting later indexes slip by one.
        for (const FixtureRange &range : analyticsFixtureRanges())
            passageIds.push_back(runToEnd(target.ensurePassageForRange(QString::fromLatin1(range.book), range.chapter,
                                                                       range.first, range.last))
                                     .value());
        // Taken only now, so that it already holds the passages just made.
        BibleStudySnapshot snapshot = target.currentSnapshot();
        BiblePassage tobit;
        tobit.id = tobitId;
        tobit.reference = BibleReference{QStringLiteral("Tobit"), 4, 7, std::nullopt};
        tobit.text = QStringLiteral("Give alms of thy substance.");
        snapshot.passages.push_back(tobit);
        // Topics, topic map and links are replaced as a whole, while the passages are only added
        // to. A target that had its own passages keeps them and loses its earlier topics and
        // links.
        snapshot.topics = topics();
        snapshot.passageTopics = passageTopics();
        snapshot.references = references();
        runWithin(target.refreshFromSync(snapshot), 10s);
    }

    // Valid only after fill() has set passageIds; before that no index is in range.
    [[nodiscard]] QString passage(int index) const { return passageIds.at(index); }

    static QList<Topic> topics()
    {
        struct Row {
            const char *id;
            const char *name;
            const char *color;
            int passageCount;
        };
        // The last number is stated by hand and not counted from passageTopics(): Wisdom says 0
        // although passage 49 carries it, and Faith says 12 where the map gives it to 7 passages.
        // The colours come in three spellings, six hex digits, three hex digits for Covenant and a
        // colour name for Sabbath.
        static const Row rows[] = {
            {"faith", "Faith", "#3F7FD9", 12},           {"grace", "Grace", "#E0A82E", 9},
            {"love", "Love", "#D9466F", 9},              {"prayer", "Prayer", "#7C5CD6", 7},
            {"repentance", "Repentance", "#5B8C5A", 5},  {"atonement", "Atonement", "#B0413E", 5},
            {"covenant", "Covenant", "#abc", 4},         {"sabbath", "Sabbath", "teal", 3},
            {"holy_spirit", "Holy Spirit", "#F28C28", 3}, {"resurrection", "Resurrection", "#2BB3A3", 2},
            {"sanctification", "Sanctification", "#8E6C8A", 2}, {"justification", "Justification", "#4A6FA5", 2},
            {"mercy", "Mercy", "#C2185B", 1},            {"judgment", "Judgment", "#6D4C41", 1},
            {"wisdom", "Wisdom", "#9E9D24", 0},
        };
        QList<Topic> out;
        // A fixed time instead of the clock keeps runs identical. All topics share it, so time
        // cannot order them.
        qint64 at = 1'700'000'000'000;
        for (const Row &row : rows)
            out.push_back(Topic{.id = QString::fromLatin1(row.id), .name = QString::fromLatin1(row.name),
                                .color = QString::fromLatin1(row.color), .isCustom = true,
                                .passageCount = row.passageCount, .createdAt = at, .updatedAt = at});
        return out;
    }

    // Needs passageIds, so it is called after the passages are made. It covers 24 of the 60 KJV
    // passages and Tobit, which leaves 36 passages without a topic. Sanctification and Judgment
    // appear on no passage at all.
    [[nodiscard]] PassageTopicMap passageTopics() const
    {
        const auto ids = [](std::initializer_list<const char *> names) {
            QStringList out;
            for (const char *name : names)
                out.push_back(QString::fromLatin1(name));
            return out;
        };
        PassageTopicMap map;
        // Romans 8:28-30 carries three topics.
        map.insert(passage(8), ids({"faith", "grace", "love"}));
        map.insert(passage(12), ids({"love", "grace"}));
        map.insert(passage(7), ids({"grace", "atonement"}));
        map.insert(passage(17), ids({"atonement"}));
        map.insert(passage(23), ids({"faith", "justification"}));
        map.insert(passage(30), ids({"faith"}));
        map.insert(passage(45), ids({"grace", "faith"}));
        map.insert(passage(47), ids({"justification", "faith"}));
        map.insert(passage(27), ids({"prayer"}));
        map.insert(passage(36), ids({"prayer"}));
        map.insert(passage(43), ids({"prayer", "faith"}));
        map.insert(passage(1), ids({"repentance", "mercy"}));
        map.insert(passage(40), ids({"repentance"}));
        map.insert(passage(24), ids({"covenant"}));
        map.insert(passage(32), ids({"covenant"}));
        map.insert(passage(58), ids({"covenant"}));
        map.insert(passage(37), ids({"sabbath"}));
        map.insert(passage(33), ids({"sabbath"}));
        map.insert(passage(41), ids({"holy_spirit"}));
        map.insert(passage(14), ids({"resurrection"}));
        map.insert(passage(35), ids({"resurrection"}));
        map.insert(passage(29), ids({"love"}));
        map.insert(passage(16), ids({"love"}));
        map.insert(passage(49), ids({"wisdom"}));
        map.insert(tobitId, ids({"mercy", "faith"}));
        return map;
    }

    // Romans 8:28-30, index 8, is the hub: eight links start from it and none leads to it. One of
    // the eight goes to the passage missing from the store.
    [[nodiscard]] QList<ReferenceLink> references() const
    {
        struct Row {
            int from;
            int to; // -1: the passage no longer in the store
            ReferenceType type;
            // Null leaves the link's note unset.
            const char *note;
        };
        using T = ReferenceType;
        static const Row rows[] = {
            {8, 12, T::quotation, "Love fulfils what the purpose began"}, {8, 23, T::quotation, "Abraham believed"},
            {8, 45, T::quotation, "Saved by grace through faith"}, {8, 30, T::parallel, nullptr},
            {8, 47, T::support, "Justified by faith"}, {8, 17, T::fulfillment, nullptr},
            {8, 7, T::explanation, nullptr}, {8, -1, T::quotation, "A passage since removed"},
            {7, 17, T::fulfillment, "The suffering servant"}, {7, 31, T::typology, "Blood of the covenant"},
            {17, 55, T::typology, "Blood makes atonement"}, {17, 31, T::fulfillment, nullptr},
            {23, 30, T::example, "Faith defined"}, {23, 47, T::support, nullptr},
            {23, 50, T::contrast, "Faith and works"}, {45, 47, T::parallel, nullptr},
            {27, 36, T::parallel, "The Lord's prayer and asking"}, {27, 43, T::parallel, nullptr},
            {36, 43, T::support, nullptr}, {1, 40, T::echo, "A contrite heart"},
            {1, 19, T::allusion, "White as snow"}, {40, 34, T::parallel, nullptr},
            {24, 32, T::typology, "The bow and the new covenant"}, {32, 58, T::quotation, "A new covenant"},
            {37, 33, T::fulfillment, "The rest that remains"}, {37, 44, T::explanation, "Made for man"},
            {14, 35, T::fulfillment, "He is risen"}, {14, 28, T::parallel, nullptr},
            {29, 16, T::quotation, "The great commandment"}, {29, 56, T::quotation, "Love thy neighbour"},
            {16, 12, T::related, nullptr}, {49, 52, T::related, "Ask for wisdom"},
            {49, 51, T::parallel, nullptr}, {41, 21, T::fulfillment, "The Spirit upon him"},
            {41, 40, T::related, nullptr}, {12, 46, T::example, nullptr},
            {2, 57, T::wordStudy, "Refuge"}, {6, 13, T::echo, nullptr},
            {0, 3, T::parallel, "David"}, {22, 25, T::contrast, nullptr},
        };
        QList<ReferenceLink> out;
        qint64 at = 1'700'000'000'000;
        int n = 0;
        for (const Row &row : rows) {
            ReferenceLink link;
            // Ids count from ref_1 in row order, so the link to the missing passage, the eighth
            // row, is ref_8. The increment happens here and the creation time below uses the new
            // value.
            link.id = QStringLiteral("ref_%1").arg(++n);
            link.fromPassageId = passage(row.from);
            // A negative index must be caught before passage() is called, which would reject it.
            link.toPassageId = row.to < 0 ? goneId : passage(row.to);
            link.type = row.type;
            if (row.note)
                link.note = QString::fromLatin1(row.note);
            // Each link is 60'000 later than the one before, the first at +60'000 and the fortieth
            // at +2'400'000, so sorting by time gives back the row order.
            link.createdAt = at + n * 60'000;
            out.push_back(link);
        }
        return out;
    }
};

struct AnalyticsStudyFixture : AnalyticsStudyData {
    // Declared before the store, so the preferences are made first and destroyed last.
    TempPreferences prefs;
    // The empty function stands where a source of topics could be passed, so no topics come from
    // there.
    BibleStudyStore store{std::function<QList<Topic>()>{}};

    // Loads the KJV and the store and fills it.
    void load()
    {
        // The store has to be initialized before fill() works on it, as fill() expects a loaded
        // one.
        runWithin(BibleStudyStoreLifecycle::initialize(&store), std::chrono::seconds(10));
        fill(store);
    }
};

// The n-th link of a hand-made case, between two passages of its own.
inline ReferenceLink numberedLink(int n, ReferenceType type)
{
    // The number is in all three ids: 3 gives link_3 from from_1_3 to to_1_3. Links with different
    // numbers therefore share no passage, and the same number twice gives the same id.
    ReferenceLink link;
    link.id = QStringLiteral("link_%1").arg(n);
    link.fromPassageId = QStringLiteral("from_1_%1").arg(n);
    link.toPassageId = QStringLiteral("to_1_%1").arg(n);
    link.type = type;
    return link;
}

// A loaded store without passages, topics or links, for hand-made cases.
struct EmptyAnalyticsStudy {
    TempPreferences prefs;
    BibleStudyStore store{std::function<QList<Topic>()>{}};

    // Blocks until the store is loaded, so a test can call put() at once.
    EmptyAnalyticsStudy() { runWithin(BibleStudyStoreLifecycle::initialize(&store), std::chrono::seconds(10)); }

    // Changes the data as a pull would.
    void put(const std::function<void(BibleStudySnapshot &)> &edit)
    {
        // The edit works on a copy of the current data, which then goes back whole. Successive
        // calls therefore build on each other, and the store sees no half-made edit. The function
        // must not be empty, since calling it would throw.
        BibleStudySnapshot snapshot = store.currentSnapshot();
        edit(snapshot);
        runToEnd(store.refreshFromSync(snapshot));
    }
};

} // namespace lectorio::test
