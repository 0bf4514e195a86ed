#pragma once

// One bookmarked section: a spine with a bookmark, the "SAVED SECTION" pill
// and label, the heading, a two-line excerpt and the document's title.

#include "models/confessions/confession_document.h"

#include <QMargins>
#include <QWidget>

#include <functional>

namespace lectorio {

// The trimmed text with every run of white space collapsed to one space.
[[nodiscard]] QString confessionSavedExcerpt(const QString &text);

class ConfessionSavedSectionCard final : public QWidget {
    Q_OBJECT
public:
    // grid: fills the height a paged rail gives it; else its natural height.
    ConfessionSavedSectionCard(const ConfessionDocument &document, const ConfessionSection &section,
                               std::function<void()> onTap, QMargins margin, bool grid, QWidget *parent = nullptr);

    [[nodiscard]] QString heading() const { return _heading; }

private:
    QString _heading;
};

} // namespace lectorio
