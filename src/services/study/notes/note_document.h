#pragma once

// The stored form of every note body: {"v":1,"blocks":[...]} with text and
// embed blocks. Any stored string reads back as a document.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// Declaration order matters: screens pick icons by index.
enum class NoteEmbedSource { bible, hymn, letter, commentary, lexicon, image, analysis };

[[nodiscard]] QString noteEmbedSourceName(NoteEmbedSource source);

struct NoteBlock final {
    bool isEmbed = false;
    QString text;
    // Rich-text (Delta) operations; an empty array for plain text.
    Json ops = Json::array();
    NoteEmbedSource source = NoteEmbedSource::bible;
    Json ref = Json::object();
    QString label;
    QString snapshot;
    // A stored block its reader refused, kept as it was so that a save
    // writes it back unchanged.
    std::optional<Json> unreadable;

    [[nodiscard]] static NoteBlock textBlock(const QString &text);
    [[nodiscard]] static NoteBlock unreadableBlock(Json raw);

    // Throws JsonError when a field has the wrong JSON type.
    [[nodiscard]] static NoteBlock fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const NoteBlock &, const NoteBlock &) = default;
};

struct NoteDocument final {
    QList<NoteBlock> blocks;

    [[nodiscard]] QString encode() const;
    // Never fails: text that is not the versioned document reads as one
    // plain-text block of the whole string; text nested too deeply to read
    // as one unreadable block that encodes back to the same string.
    [[nodiscard]] static NoteDocument decode(const QString &content);
    // Every block is text and blank; a kept unreadable block is content.
    [[nodiscard]] bool isEmpty() const;

    friend bool operator==(const NoteDocument &, const NoteDocument &) = default;
};

} // namespace lectorio
