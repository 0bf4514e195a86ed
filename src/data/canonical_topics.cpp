/*
 * Builds the built-in topics from constant rows and serves them as one shared list.
 * builtInTopicsFrom() turns rows into topics, buildDefaultTopics() joins the canonical and
 * extended sets, and defaultTopics() keeps the first such result for the rest of the run.
 * resolveBuiltInTopics() then searches that kept list by id. The time stamp is also fixed at its
 * first read, so lists built later carry the same canonical stamps.
 */
#include "data/default_topics.h"

#include "data/built_in_topic_rows.h"

#include <QDateTime>

namespace lectorio {
namespace {

// Row order is the order in which the topics appear in the default list. The id is the key that
// resolveBuiltInTopics() matches, so changing one leaves ids held elsewhere without a match. The
// last number is copied into the topic as it stands; nothing here counts passages. The array takes
// its size from its rows, so adding one needs no other change.
constexpr BuiltInTopicRow kCanonicalTopicRows[] = {
    {"trinity", "Trinity", "#3498DB",
     "The one God exists eternally in three persons: Father, Son and Holy Spirit. The three are one in substance, equal in power and glory.", 23},
    {"atonement", "Atonement", "#E74C3C",
     "Christ's work of reconciling sinners to God by his death in their place. His sacrifice satisfied God's justice and took away the guilt of sin.", 18},
    {"justification", "Justification", "#FF9800",
     "God's act of pardoning sinners and accepting them as righteous, only for the righteousness of Christ counted to them. It is received by faith alone.", 15},
    {"messiah", "Messiah", "#9C27B0",
     "The Anointed One promised to Israel, fulfilled in Jesus of Nazareth. He is prophet, priest and king.", 12},
    {"love", "Love", "#E91E63",
     "God's self-giving goodness, shown above all in sending his Son. Believers are called to love God with all their heart and their neighbour as themselves.", 11},
    {"resurrection", "Resurrection", "#2ECC71",
     "Christ rose bodily from the dead on the third day. At the last day all the dead will be raised, the righteous to life and the wicked to judgment.", 9},
    {"tulip", "TULIP", "#00BCD4",
     "A summary of the five points of Calvinism: total depravity, unconditional election, limited atonement, irresistible grace and perseverance of the saints.", 8},
    {"prayer", "Prayer", "#8BC34A",
     "Offering our desires to God in the name of Christ, by the help of his Spirit, with confession of sin and thanks for his mercies.", 7},
    {"repentance", "Repentance", "#FF5722",
     "A saving grace by which a sinner, seeing his sin and God's mercy in Christ, turns from sin to God with grief and a purpose of new obedience.", 6},
    {"covenant", "Covenants", "#795548",
     "The binding agreements by which God relates to people. Scripture sets out a covenant of works with Adam and a covenant of grace fulfilled in Christ.", 5},
    {"grace", "Grace", "#673AB7",
     "God's free and undeserved favour toward sinners. Salvation from first to last is by grace, not by works.", 14},
    {"faith", "Faith", "#FFC107",
     "Trusting in Christ alone for salvation, resting on God's promises. Faith is itself a gift of God worked by the Holy Spirit.", 16},
    {"christology", "Christology", "#9B59B6",
     "The teaching about the person and work of Christ. He is one person in two natures, truly God and truly man.", 0},
    {"pastoral-care", "Pastoral Care", "#27AE60",
     "The shepherding of souls by the church's ministers: teaching, comforting, warning and praying for the flock.", 0},
    {"suffering", "Suffering", "#34495E",
     "Pain and hardship in a fallen world. God uses the suffering of his people for their good and his glory.", 0},
    {"affliction", "Affliction", "#5D6D7E",
     "Trouble sent or allowed by God to humble, test and refine his people.", 0},
    {"persecution", "Persecution", "#922B21",
     "Hostility and harm suffered for the sake of Christ. Jesus told his followers to expect it and called them blessed in it.", 0},
    {"martyrdom", "Martyrdom", "#7B241C",
     "Dying as a witness to Christ rather than denying him.", 0},
    {"ecclesiology", "Ecclesiology", "#B7950B",
     "The teaching about the church: its nature, marks, government and calling.", 0},
    {"episcopacy", "Episcopacy", "#9A7D0A",
     "Church government by bishops ranked above presbyters.", 0},
    {"apostolic-succession", "Apostolic Succession", "#A04000",
     "The claim that church authority passes in an unbroken line of bishops from the apostles. The Reformers held that true succession is faithfulness to the apostles' teaching.", 0},
    {"schism", "Schism", "#6E2C00",
     "An unjust division within the church.", 0},
    {"sacraments", "Sacraments", "#1E8449",
     "Holy signs and seals of the covenant of grace, appointed by Christ. The Reformed churches hold to two: baptism and the Lord's Supper.", 0},
    {"baptism", "Baptism", "#229954",
     "The sacrament of washing with water in the name of the Father, Son and Holy Spirit. It signifies union with Christ and entrance into the visible church.", 0},
    {"eucharist", "Eucharist", "#196F3D",
     "The Lord's Supper, the thanksgiving meal of bread and wine. In it believers feed on Christ spiritually by faith.", 0},
    {"eschatology", "Eschatology", "#5B2C6F",
     "The teaching about the last things: death, Christ's return, the resurrection, judgment and the world to come.", 0},
    {"humility", "Humility", "#566573",
     "A lowly view of oneself before God, the opposite of pride.", 0},
    {"unity", "Unity", "#1F618D",
     "The oneness of believers in Christ, for which he prayed.", 0},
    {"assurance", "Assurance", "#1B4F72",
     "A believer's certainty of being in a state of grace. It rests on God's promises, the evidence of grace and the witness of the Spirit.", 0},
    {"sanctification", "Sanctification", "#117A65",
     "The work of God's grace by which believers are renewed in the whole person and enabled more and more to die to sin and live to righteousness.", 0},
    {"mortification", "Mortification", "#0E6251",
     "Putting sin to death by the power of the Spirit.", 0},
    {"asceticism", "Asceticism", "#7D6608",
     "Severe self-denial practised as a path to holiness. Scripture warns against rules of mere bodily discipline.", 0},
    {"marriage", "Marriage", "#A93226",
     "The lifelong union of one man and one woman, ordained by God. It was given for mutual help, for children and for purity.", 0},
    {"virginity", "Virginity", "#884EA0",
     "Remaining unmarried and sexually pure, a calling Paul commends for undivided devotion to the Lord.", 0},
    {"incarnation", "Incarnation", "#6C3483",
     "The eternal Son of God taking to himself a true body and a reasonable soul. He was conceived by the Holy Spirit and born of the virgin Mary.", 0},
    {"predestination", "Predestination", "#21618C",
     "God's eternal decree by which he foreordained whatever comes to pass. In particular he chose some to everlasting life in Christ.", 0},
    {"free-will", "Free Will", "#2874A6",
     "The power of the will to choose. Since the fall, man has lost all ability of will to any spiritual good for salvation until God frees him by grace.", 0},
    {"original-sin", "Original Sin", "#1F4E79",
     "The guilt of Adam's first sin and the corruption of nature passed to all his descendants.", 0},
    {"providence", "Providence", "#0D47A1",
     "God's most holy, wise and powerful preserving and governing of all his creatures and all their actions.", 0},
    {"consolation", "Consolation", "#1A5276",
     "The comfort God gives his people in sorrow through his Word and Spirit.", 0},
    {"spiritual-desertion", "Spiritual Desertion", "#283747",
     "A season when a believer feels God's presence withdrawn. God does not forsake his own, and such seasons serve their humbling and renewed seeking.", 0},
    {"backsliding", "Backsliding", "#4A235A",
     "A believer's falling back into sin and coldness. God calls the backslider to return and promises to heal.", 0},
    {"communion-with-christ", "Communion with Christ", "#7D3C98",
     "The fellowship believers have with Christ through union with him by faith. They share in his grace and glory.", 0},
    {"ministry", "Ministry", "#76448A",
     "Service in the church, above all the preaching of the Word and the giving of the sacraments.", 0},
    {"discipleship", "Discipleship", "#BB8FCE",
     "Following Jesus as his learner, taking up the cross and obeying his commands.", 0},
};

} // namespace

// Copies each row's text into strings the topic owns. With isCustom false, usersOwnTopics() leaves
// a built-in topic out unless one of the user's passages is tagged with it. Both stamps get the
// same value, so a fresh topic has equal creation and update times. The designated initialisers
// must follow the order in which Topic declares its fields, or the code won't compile.
QList<Topic> builtInTopicsFrom(std::span<const BuiltInTopicRow> rows, qint64 now)
{
    QList<Topic> topics;
    // Reserving up front avoids regrowing the list while it fills. The cast is there because a
    // span's size is unsigned and QList counts with the signed qsizetype.
    topics.reserve(qsizetype(rows.size()));
    for (const BuiltInTopicRow &row : rows)
        topics.push_back(Topic{.id = QString::fromUtf8(row.id),
                               .name = QString::fromUtf8(row.name),
                               .color = QString::fromLatin1(row.color),
                               .description = QString::fromUtf8(row.description),
                               .isCustom = false,
                               .passageCount = row.passageCount,
                               .createdAt = now,
                               .updatedAt = now});
    return topics;
}

// The span only points at the rows. It remains valid for the whole run because the array and its
// string literals have static storage.
std::span<const BuiltInTopicRow> canonicalTopicRows() { return kCanonicalTopicRows; }

qint64 sampleNow()
{
    // The static is set by the first call and later calls return that same value, in milliseconds
    // since the Unix epoch. Reading the clock on each call instead would give every rebuilt list
    // new stamps, and it would no longer equal defaultTopics().
    static const qint64 now = QDateTime::currentMSecsSinceEpoch();
    return now;
}

QList<Topic> buildDefaultTopics()
{
    // The canonical rows go in first, and resolveBuiltInTopics() depends on that order: should an
    // id occur in both sets, its search meets the canonical topic first.
    QList<Topic> topics = builtInTopicsFrom(canonicalTopicRows(), sampleNow());
    // The extended rows take their stamp from their own function, so the two halves of the list
    // need not share one time.
    topics.append(builtInTopicsFrom(extendedTopicRows(), extendedTopicsNow()));
    return topics;
}

const QList<Topic> &defaultTopics()
{
    // Built on the first call, and C++ makes other threads wait until that is done.
    // buildDefaultTopics() must not call defaultTopics() itself, since re-entering a static's
    // initialisation is undefined behaviour. Callers get a reference to this one list, which they
    // can keep for the rest of the run.
    static const QList<Topic> topics = buildDefaultTopics();
    return topics;
}

// Returns copies of the built-in topics in the order of the given ids. For "grace", "faith",
// "grace" and an unknown id it gives Grace, then Faith: the repeat is skipped and the unknown id
// adds nothing. An empty list gives an empty list, so the result can be shorter than the input and
// positions in the two need not line up.
QList<Topic> resolveBuiltInTopics(const QStringList &topicIds)
{
    QList<Topic> topics;
    QStringList seen;
    for (const QString &id : topicIds) {
        if (seen.contains(id))
            continue;
        // The id is noted before the search, so an unknown id given twice is also searched for
        // only once.
        seen.append(id);
        // The search covers the joined list, so ids of extended topics resolve as well as
        // canonical ones. Ids are compared exactly, with case: "Grace" does not find "grace". Each
        // distinct id scans from the start, and an unknown one walks the whole list.
        for (const Topic &topic : defaultTopics())
            if (topic.id == id) {
                topics.append(topic);
                // Stopping at the first match keeps it to one topic per id, even if two rows were
                // to share an id.
                break;
            }
    }
    return topics;
}

} // namespace lectorio
