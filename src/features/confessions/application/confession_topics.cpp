/*
 * Assigns topics to a confession section by looking for fixed keywords in its title and text. One
 * static table drives both functions: forSection walks its rows until the topic limit is reached,
 * and names lists every topic in the same order.
 */
#include "features/confessions/application/confession_topics.h"

#include "models/confessions/confession_section.h"

#include <QList>

#include <algorithm>

namespace lectorio {
namespace {

// The pointers are to string literals, which last as long as the program, so a row owns no text.
struct TopicKeywords {
    const char *topic;
    QList<const char *> keywords;
};

// Table order is the order topics are tried and returned; stems such as
// "justif" match every word holding them.
const QList<TopicKeywords> &topicTable()
{
    // Keywords must be in lower case, because they are compared case-sensitively with lowered text
    // and a capital would never match. Moving a row can change which topics a section gets when
    // more of them match than the limit allows.
    static const QList<TopicKeywords> table{
        {"Trinity", {"trinity", "triune", "three persons"}},
        {"God", {"godhead", "divine", "almighty"}},
        {"Christ", {"christ", "jesus", "son of god", "mediator"}},
        {"Incarnation", {"incarnate", "incarnation", "made man", "virgin"}},
        {"Holy Spirit", {"holy ghost", "holy spirit", "spirit"}},
        {"Scripture", {"scripture", "holy writ", "word of god"}},
        {"Sin", {"sin", "fall", "corruption", "guilt"}},
        {"Grace", {"grace", "gracious"}},
        {"Justification", {"justif", "imputed", "righteousness"}},
        {"Faith", {"faith", "believe", "believing"}},
        {"Covenant", {"covenant"}},
        {"Atonement", {"atone", "satisfaction", "propitiation", "sacrifice"}},
        {"Election", {"elect", "predestin", "chosen"}},
        {"Salvation", {"salvation", "saved", "redeem"}},
        {"Resurrection", {"resurrection", "risen", "rose again"}},
        {"Church", {"church", "catholic church", "communion of saints"}},
        {"Sacraments", {"sacrament", "baptism", "lord's supper", "eucharist"}},
        {"Repentance", {"repent"}},
        {"Providence", {"providence", "decree", "foreordain"}},
        {"Judgment", {"judgment", "judge the", "last day"}},
    };
    return table;
}

} // namespace

QStringList ConfessionTopics::forSection(const ConfessionSection &section)
{
    // The space between keeps the title's last word and the text's first from joining into a false
    // keyword.
    const QString text = (section.title + QLatin1Char(' ') + section.text).toLower();
    QStringList out;
    for (const TopicKeywords &row : topicTable()) {
        // Earlier rows therefore take precedence: once the limit is reached, later ones are not
        // tried.
        if (out.size() >= kMaxTopics)
            break;
        // One keyword is enough and the search stops there, so a text with both "grace" and
        // "gracious" gets the topic once.
        const bool applies = std::any_of(row.keywords.cbegin(), row.keywords.cend(), [&](const char *keyword) {
            return text.contains(QLatin1String(keyword));
        });
        if (applies)
            out.append(QString::fromLatin1(row.topic));
    }
    return out;
}

QStringList ConfessionTopics::names()
{
    QStringList out;
    for (const TopicKeywords &row : topicTable())
        out.append(QString::fromLatin1(row.topic));
    return out;
}

} // namespace lectorio
