/*
 * Keeps one list of commentator ids and names for the whole process; lookups scan it from the
 * front and answer a copy of the first exact match.
 */
#include "services/commentators/commentator_lookup.h"

namespace lectorio {
namespace {

QList<CommentatorRef> &directory()
{
    static QList<CommentatorRef> commentators;
    return commentators;
}

} // namespace

std::optional<CommentatorRef> CommentatorLookup::byName(const QString &name)
{
    for (const CommentatorRef &commentator : directory())
        if (commentator.name == name)
            return commentator;
    return std::nullopt;
}

std::optional<CommentatorRef> CommentatorLookup::byId(const QString &id)
{
    for (const CommentatorRef &commentator : directory())
        if (commentator.id == id)
            return commentator;
    return std::nullopt;
}

// Replaces the whole list, so an id absent from the new one no longer resolves.
void CommentatorLookup::setDirectory(QList<CommentatorRef> commentators) { directory() = std::move(commentators); }

bool CommentatorLookup::isEmpty() { return directory().isEmpty(); }

} // namespace lectorio
