#pragma once

// Finds a commentator of the commentator directory by name, for the screens
// that link to a commentator's page (commentary cards, catalogue rows,
// councils and history pages). Every lookup answers "absent" (as the
// directory does while it loads or when it fails) until a load sets it; a
// screen built before then waits for it (`CommentatorDirectory::whenLoaded`).

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct CommentatorRef final {
    QString id;
    QString name;

    friend bool operator==(const CommentatorRef &, const CommentatorRef &) = default;
};

class CommentatorLookup final {
public:
    // The first commentator whose name equals `name` exactly.
    [[nodiscard]] static std::optional<CommentatorRef> byName(const QString &name);
    [[nodiscard]] static std::optional<CommentatorRef> byId(const QString &id);
    // The directory's commentators; empty: absent again.
    static void setDirectory(QList<CommentatorRef> commentators);
    // No directory set yet (or a failed load): every lookup answers absent.
    [[nodiscard]] static bool isEmpty();
};

} // namespace lectorio
