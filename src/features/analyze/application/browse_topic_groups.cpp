/*
 * Expands a table of literals into topic groups. Each compact row goes through one helper, which
 * builds a HeavyVerse with its PassageRef and stamps the group's topic on it; the public accessor
 * builds the whole list on the first call and then hands out the same one. No step sorts, filters
 * or checks the rows, so the order of groups and verses in the list is exactly the order in which
 * they are written.
 */
#include "features/analyze/application/browse_topic_groups.h"

namespace lectorio {

namespace {

// One table line, filled by position: {61, "romans", "Romans", 8, 28, ...} is Romans 8:28 with
// weight 61. Chapter and verse are both int, so swapping them still compiles and names another
// verse. The pointers refer to string literals, which live as long as the program.
struct BrowseTopicRow {
    int weight;
    const char *bookId;
    const char *book;
    int chapter;
    int verse;
    const char *line;
};

// The topic is written once per group and copied into each verse, so a HeavyVerse still names its
// topic when it is taken out of its group. A row has no end verse, so a range of verses can't be
// written here.
BrowseTopicGroup browseTopicGroup(const char *topic, std::initializer_list<BrowseTopicRow> rows)
{
    BrowseTopicGroup group{.topic = QString::fromUtf8(topic)};
    for (const BrowseTopicRow &row : rows)
        group.verses.append(HeavyVerse{.topic = group.topic,
                                       .weight = row.weight,
                                       .ref = PassageRef{.bookId = QString::fromUtf8(row.bookId),
                                                         .book = QString::fromUtf8(row.book),
                                                         .chapter = row.chapter,
                                                         .verseStart = row.verse},
                                       .line = QString::fromUtf8(row.line)});
    return group;
}

// Within a group the weights have to be entered in falling order, as in 61, 54, 49 for Providence,
// because heaviest-first comes from the table alone. The groups themselves don't follow weight:
// Grace opens with 64 but stands after Providence with 61.
QList<BrowseTopicGroup> buildBrowseTopicGroups()
{
    return {
        browseTopicGroup("Providence", {{61, "romans", "Romans", 8, 28, "All things work together for good"},
                                        {54, "genesis", "Genesis", 50, 20, "God meant it unto good"},
                                        {49, "proverbs", "Proverbs", 16, 9, "The LORD directeth his steps"}}),
        browseTopicGroup("Grace", {{64, "ephesians", "Ephesians", 2, 8, "By grace are ye saved through faith"},
                                   {53, "titus", "Titus", 2, 11, "The grace of God that bringeth salvation"},
                                   {49, "2-corinthians", "2 Corinthians", 12, 9, "My grace is sufficient for thee"}}),
        browseTopicGroup("Justification",
                         {{63, "romans", "Romans", 5, 1, "Justified by faith, we have peace with God"},
                          {58, "romans", "Romans", 3, 28, "Justified by faith without the deeds of the law"},
                          {54, "galatians", "Galatians", 2, 16, "Not justified by the works of the law"}}),
        browseTopicGroup("Atonement", {{66, "isaiah", "Isaiah", 53, 5, "He was wounded for our transgressions"},
                                       {60, "romans", "Romans", 5, 8, "While we were yet sinners, Christ died for us"},
                                       {52, "1-peter", "1 Peter", 2, 24, "Who bare our sins in his own body"}}),
        browseTopicGroup("Faith", {{62, "hebrews", "Hebrews", 11, 1, "The substance of things hoped for"},
                                   {55, "romans", "Romans", 10, 17, "Faith cometh by hearing the word of God"},
                                   {47, "romans", "Romans", 1, 17, "The just shall live by faith"}}),
        browseTopicGroup("Sanctification",
                         {{60, "1-thessalonians", "1 Thessalonians", 4, 3, "This is the will of God, your sanctification"},
                          {54, "philippians", "Philippians", 1, 6, "He will perform it until the day of Christ"},
                          {50, "john", "John", 17, 17, "Sanctify them through thy truth"}}),
        browseTopicGroup("Predestination",
                         {{61, "ephesians", "Ephesians", 1, 5, "Predestinated unto the adoption of children"},
                          {57, "romans", "Romans", 8, 29, "Whom he foreknew, he also predestinated"},
                          {51, "romans", "Romans", 9, 11, "The purpose of God according to election"}}),
        browseTopicGroup("Resurrection", {{64, "1-corinthians", "1 Corinthians", 15, 20, "Now is Christ risen from the dead"},
                                          {58, "john", "John", 11, 25, "I am the resurrection, and the life"},
                                          {51, "romans", "Romans", 6, 4, "Walk in newness of life"}}),
        browseTopicGroup("Covenant", {{57, "genesis", "Genesis", 17, 7, "To be a God unto thee and thy seed"},
                                      {55, "jeremiah", "Jeremiah", 31, 33, "I will put my law in their inward parts"},
                                      {48, "hebrews", "Hebrews", 8, 6, "A better covenant upon better promises"}}),
        browseTopicGroup("Prayer", {{56, "philippians", "Philippians", 4, 6, "By prayer let your requests be made known"},
                                    {52, "1-thessalonians", "1 Thessalonians", 5, 17, "Pray without ceasing"},
                                    {46, "hebrews", "Hebrews", 4, 16, "Come boldly unto the throne of grace"}}),
        browseTopicGroup("Assurance",
                         {{55, "romans", "Romans", 8, 16, "The Spirit beareth witness we are God's children"},
                          {52, "1-john", "1 John", 5, 13, "That ye may know ye have eternal life"},
                          {47, "2-timothy", "2 Timothy", 1, 12, "I know whom I have believed"}}),
    };
}

} // namespace

const QList<BrowseTopicGroup> &kBrowseTopicGroups()
{
    // Initialised by the first call, while concurrent first calls wait for it to finish. Callers
    // share this one const list, and the reference they get stays valid until static objects are
    // destroyed at exit.
    static const QList<BrowseTopicGroup> groups = buildBrowseTopicGroups();
    return groups;
}

} // namespace lectorio
