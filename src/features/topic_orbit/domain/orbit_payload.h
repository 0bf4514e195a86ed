#pragma once

// What a node stands for beyond its pill: the card picks its layout by the
// payload's type. The set is open (other maps add their own), so a payload is
// a shared immutable value that callers test with orbitPayloadAs.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace lectorio {

class OrbitPayload {
public:
    virtual ~OrbitPayload() = default;
};

using OrbitPayloadPtr = std::shared_ptr<const OrbitPayload>;

// The payload as T, or null when it is absent or of another type.
template <typename T>
[[nodiscard]] const T *orbitPayloadAs(const OrbitPayloadPtr &payload)
{
    return dynamic_cast<const T *>(payload.get());
}

// Topic and related-topic nodes.
class OrbitTopicPayload final : public OrbitPayload {
public:
    OrbitTopicPayload(QString topicId, QString why) : topicId(std::move(topicId)), why(std::move(why)) {}

    const QString topicId;
    const QString why; // the reason line under the card's title; may be empty
};

// Letter nodes.
class OrbitLetterPayload final : public OrbitPayload {
public:
    struct Fields {
        QString letterId;
        QString title;
        std::optional<QString> author;
        std::optional<int> year;
        std::optional<QString> tradition;
        QString why;
    };
    explicit OrbitLetterPayload(Fields fields)
        : letterId(std::move(fields.letterId)), title(std::move(fields.title)), author(std::move(fields.author)),
          year(fields.year), tradition(std::move(fields.tradition)), why(std::move(fields.why))
    {
    }

    const QString letterId;
    const QString title; // the letter's short title
    const std::optional<QString> author;
    const std::optional<int> year; // the year written
    const std::optional<QString> tradition;
    const QString why; // why the letter is linked to the root; may be empty
};

// Information nodes of the lexicon maps: a word, a rendering, a root.
class OrbitInfoPayload final : public OrbitPayload {
public:
    struct Fields {
        QString title;
        QStringList lines;
        std::optional<QString> route;
        std::optional<QString> actionLabel;
        bool rtl = false;
    };
    explicit OrbitInfoPayload(Fields fields)
        : title(std::move(fields.title)), lines(std::move(fields.lines)), route(std::move(fields.route)),
          actionLabel(std::move(fields.actionLabel)), rtl(fields.rtl)
    {
    }

    const QString title;
    const QStringList lines;                 // one fact per line
    const std::optional<QString> route;      // the in-app route the card's action opens
    const std::optional<QString> actionLabel; // the card says "Open" when absent
    const bool rtl;                          // the title is written right to left
};

} // namespace lectorio
