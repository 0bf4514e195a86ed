#pragma once

// What a node stands for beyond its pill: the card picks its layout by the
// payload's type. The set is open (other maps add their own plain structs),
// so a node holds any payload as a shared const value, made with
// makeOrbitPayload and tested with orbitPayloadAs.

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

template <typename T>
class OrbitPayloadOf final : public OrbitPayload {
public:
    explicit OrbitPayloadOf(T value) : value(std::move(value)) {}
    const T value;
};

template <typename T>
[[nodiscard]] OrbitPayloadPtr makeOrbitPayload(T value)
{
    return std::make_shared<const OrbitPayloadOf<T>>(std::move(value));
}

// The payload as T, or null when it is absent or of another type.
template <typename T>
[[nodiscard]] const T *orbitPayloadAs(const OrbitPayloadPtr &payload)
{
    const auto *held = dynamic_cast<const OrbitPayloadOf<T> *>(payload.get());
    return held ? &held->value : nullptr;
}

// Topic and related-topic nodes.
struct OrbitTopicPayload {
    QString topicId;
    QString why; // the reason line under the card's title; may be empty
};

// Letter nodes.
struct OrbitLetterPayload {
    QString letterId;
    QString title; // the letter's short title
    std::optional<QString> author;
    std::optional<int> year; // the year written
    std::optional<QString> tradition;
    QString why; // why the letter is linked to the root; may be empty

    // "Letter" for no author; a name with " the " whole; the part before
    // " of "; else the last word.
    [[nodiscard]] QString shortAuthor() const;
    // Empty without a year; "AD 397" below 1000, the bare year from 1000 on.
    [[nodiscard]] QString yearLabel() const;
};

// Hymn nodes.
struct OrbitHymnPayload {
    QString hymnId;
    QString title; // in full: the node's label may be shortened
    std::optional<QString> author;
    std::optional<QString> firstLine;
};

// Verse and passage nodes.
struct OrbitVersePayload {
    QString bookId; // lower-case hyphenated English name
    QString bookLabel;
    int chapter = 0;
    int verse = 0;
    QString note; // the card's reason line; may be empty

    // "John 3:16".
    [[nodiscard]] QString reference() const;
};

// Information nodes of the lexicon maps: a word, a rendering, a root.
struct OrbitInfoPayload {
    QString title;
    QStringList lines;                  // one fact per line
    std::optional<QString> route;       // the in-app route the card's action opens
    std::optional<QString> actionLabel; // the card says "Open" when absent
    bool rtl = false;                   // the title is written right to left
};

} // namespace lectorio
