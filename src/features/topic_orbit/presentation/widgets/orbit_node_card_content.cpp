/*
 * Fills the card's column from the payload of its node, top to bottom, and ends by setting an
 * action where the payload has one to offer. addContent tries the payload types in turn and hands
 * the first match to its add method. Each callback keeps its own copy of the id, route or place it
 * opens, since it runs long after the add method has returned. A topic card also changes after it
 * is built: refreshTopic fills its title and body once at the start and again whenever the study
 * store reports a change.
 */
#include "shared/widgets/navigation/bible_location_navigation.h"
#include "services/study/bible_study_store.h"
#include "features/topic_orbit/presentation/widgets/orbit_card_parts.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_verse_text.h"
#include "shared/navigation/router.h"
#include "shared/widgets/text/kit_text.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

// Null stands both for a missing store and for an id the store does not hold, so refreshTopic
// needs one fallback for the two. The scan stops at the first topic with the id.
const Topic *studyTopicOf(const BibleStudyStore *study, const QString &topicId)
{
    if (!study)
        return nullptr;
    for (const Topic &topic : study->topics())
        if (topic.id == topicId)
            return &topic;
    return nullptr;
}

} // namespace

// At most one branch runs. A payload of another type adds no widget and sets no action here.
void OrbitNodeCard::addContent()
{
    const OrbitPayloadPtr &payload = _options.node.payload;
    if (const auto *hymn = orbitPayloadAs<OrbitHymnPayload>(payload))
        addHymn(*hymn);
    else if (const auto *info = orbitPayloadAs<OrbitInfoPayload>(payload))
        addInfo(*info);
    else if (const auto *letter = orbitPayloadAs<OrbitLetterPayload>(payload))
        addLetter(*letter);
    else if (const auto *topic = orbitPayloadAs<OrbitTopicPayload>(payload))
        addTopic(*topic);
    else if (const auto *verse = orbitPayloadAs<OrbitVersePayload>(payload))
        addVerse(*verse);
}

void OrbitNodeCard::addHymn(const OrbitHymnPayload &hymn)
{
    _column->addWidget(orbitCardTitle(hymn.title, 16, this));
    if (hymn.author)
        _column->addWidget(orbitCardMeta(*hymn.author, this));
    if (hymn.firstLine)
        _column->addWidget(orbitCardBody(*hymn.firstLine, 4, true, this));
    const QString hymnId = hymn.hymnId;
    setAction(QStringLiteral("Play hymn"),
              [this, hymnId] { pushNamed(QStringLiteral("now-playing"), {}, {{QStringLiteral("play"), hymnId}}); });
}

void OrbitNodeCard::addInfo(const OrbitInfoPayload &info)
{
    KitText *title = orbitCardTitle(info.title, 20, this);
    // Only the title is turned to the right; the lines below keep their usual layout. The style is
    // read, changed and set back whole, so whatever else orbitCardTitle put in it stays.
    if (info.rtl) {
        title->setLayoutDirection(Qt::RightToLeft);
        KitTextStyle style = title->style();
        style.alignment = Qt::AlignRight | Qt::AlignTop;
        title->setStyle(style);
    }
    _column->addWidget(title);
    for (const QString &line : info.lines)
        _column->addWidget(orbitCardMeta(line, this));
    // The root shows its text without an action even if its payload has a route. addTopic holds to
    // the same rule.
    if (!info.route || _options.isRoot)
        return;
    const QString route = *info.route;
    setAction(info.actionLabel.value_or(QStringLiteral("Open")), [this, route] { _router.push(route); });
}

void OrbitNodeCard::addLetter(const OrbitLetterPayload &letter)
{
    _column->addWidget(orbitCardTitle(letter.title, 16, this));
    // Missing parts are dropped before joining, so no separator stands beside a gap: without an
    // author, "1850" and "Baptist" give "1850 · Baptist", and with no part at all the line is left
    // out.
    QStringList meta;
    for (const QString &part : {letter.author.value_or(QString()), letter.yearLabel(),
                                letter.tradition.value_or(QString())})
        if (!part.isEmpty())
            meta.append(part);
    if (!meta.isEmpty())
        _column->addWidget(orbitCardMeta(meta.join(QStringLiteral(" · ")), this));
    if (!letter.why.isEmpty())
        _column->addWidget(orbitCardBody(letter.why, 4, false, this));
    const QString letterId = letter.letterId;
    setAction(QStringLiteral("Read letter"),
              [this, letterId] { pushNamed(QStringLiteral("letter-reader"), {{QStringLiteral("id"), letterId}}); });
}

void OrbitNodeCard::addTopic(const OrbitTopicPayload &topic)
{
    // Title and body start empty and are kept as members, because refreshTopic writes to both.
    // They must exist before the first call to it below.
    _topicTitle = orbitCardTitle({}, 16, this);
    _column->addWidget(_topicTitle);
    if (!topic.why.isEmpty())
        _column->addWidget(orbitCardMeta(topic.why, this));
    _topicBody = orbitCardBody({}, 3, false, this);
    _column->addWidget(_topicBody);
    refreshTopic();
    // With the card as the context object, the connection ends when the card is destroyed and the
    // lambda cannot run on a dead one.
    if (_study)
        connect(_study.data(), &BibleStudyStore::changed, this, [this] { refreshTopic(); });
    if (_options.isRoot)
        return;
    const QString topicId = topic.topicId;
    setAction(QStringLiteral("Open topic"),
              [this, topicId] { pushNamed(QStringLiteral("topic-detail"), {{QStringLiteral("id"), topicId}}); });
}

void OrbitNodeCard::refreshTopic()
{
    const auto *payload = orbitPayloadAs<OrbitTopicPayload>(_options.node.payload);
    // A null title means that addTopic has not run, so there is nothing to fill.
    if (!payload || !_topicTitle)
        return;
    const Topic *studyTopic = studyTopicOf(_study.data(), payload->topicId);
    _topicTitle->setText(studyTopic ? studyTopic->name : _options.node.label);
    // An unknown topic and a topic without a description both give an empty body. It is hidden
    // then, as a visible empty line would still take up spacing in the column.
    const QString description = studyTopic ? studyTopic->description.value_or(QString()) : QString();
    _topicBody->setText(description);
    _topicBody->setVisible(!description.isEmpty());
}

void OrbitNodeCard::addVerse(const OrbitVersePayload &verse)
{
    _column->addWidget(orbitCardTitle(verse.reference(), 16, this));
    _column->addWidget(new OrbitVerseText(verse, _options.translation, this));
    if (!verse.note.isEmpty())
        _column->addWidget(orbitCardMeta(verse.note, this));
    // Verse payloads also occur on nodes of other kinds; those show the text and note but get no
    // action.
    if (_options.node.kind != OrbitNodeKind::passage)
        return;
    const OrbitVersePayload place = verse;
    setAction(QStringLiteral("Read in Bible"),
              [this, place] { openBibleAt(_router, place.bookId, place.chapter, place.verse); });
}

} // namespace lectorio
