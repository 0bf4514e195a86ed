#pragma once

// The line of an installed commentary corrected in the last seven days:
// "Updated yesterday · 3 corrections" in the primary colour.

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <optional>

namespace lectorio {

class CatalogUpdatedNote final : public QWidget {
    Q_OBJECT
public:
    // None when the correction is in the future or more than seven days back.
    [[nodiscard]] static std::optional<QString> label(qint64 correctedAtMs, int corrections, const QDateTime &now);

    // Empty (no height) when `label` gives none at this moment.
    CatalogUpdatedNote(qint64 correctedAtMs, int corrections, QWidget *parent = nullptr);

    [[nodiscard]] const QString &text() const { return _text; }

private:
    QString _text;
};

} // namespace lectorio
