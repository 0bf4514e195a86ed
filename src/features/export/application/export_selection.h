#pragma once

// What an export takes: a format ("pdf", "image", "text") and the content
// keys ("all", or any of "topics", "references", "notes") in tapping order.

#include <QString>
#include <QStringList>

namespace lectorio {

inline const QString kExportAll = QStringLiteral("all");

class ExportSelection final {
public:
    [[nodiscard]] const QStringList &keys() const { return _keys; }
    [[nodiscard]] bool holdsAll() const { return _keys.contains(kExportAll); }
    // Whether a chip shows as chosen: "all" only for itself, any other key through "all" too.
    [[nodiscard]] bool shows(const QString &key) const;
    // "all" replaces everything; another key drops "all", then comes or goes,
    // an emptied selection turning back into "all".
    void toggle(const QString &key);
    // "all content", else the keys joined with ", ".
    [[nodiscard]] QString includedText() const;

private:
    QStringList _keys{kExportAll};
};

// "Your Bible study will be exported as PDF including notes, topics."
[[nodiscard]] QString exportConfirmationMessage(const QString &format, const ExportSelection &selection);

} // namespace lectorio
