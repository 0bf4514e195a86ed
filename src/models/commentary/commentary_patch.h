#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

namespace lectorio {

// A document that is not a commentary patch of the known format.
class CommentaryPatchFormatError : public JsonError {
public:
    using JsonError::JsonError;
};

// One replaced comment entry: entries[b][c][v][i] becomes s.
struct CommentaryPatchChange {
    QString b;
    QString c;
    QString v;
    int i = 0;
    Json s;

    [[nodiscard]] static CommentaryPatchChange fromJson(const Json &object);
};

// Moves one commentary from version `from` to `to`, "commentary-patch-v1".
struct CommentaryPatch {
    QString id;
    int from = 0;
    int to = 0;
    QList<CommentaryPatchChange> changes;

    // Throws CommentaryPatchFormatError, or JsonError for a missing or mistyped key.
    [[nodiscard]] static CommentaryPatch fromJson(const Json &object);
    // All or nothing: true and the document changed, or false and untouched.
    bool applyTo(Json &document) const;
};

} // namespace lectorio
