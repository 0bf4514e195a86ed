#pragma once

// The top row of a commentator card: the portrait and the name (linking to
// the commentator's page when the directory knows them) over the period,
// and the copy button at the right. Its controls claim their presses.

#include "shared/widgets/controls/press_surface.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace lectorio {

class KitText;
class PaintedIconButton;
class PressableRow;

struct CommentaryVoiceHeaderOptions {
    QString authorName;
    std::optional<QString> subtitle;
    QString portraitPath;
    QString bookId;
    std::function<void()> onCopy;
    // Opens a route location (the commentator's page).
    std::function<void(const QString &location)> openLocation;
};

class CommentaryVoiceHeader final : public QWidget {
    Q_OBJECT
public:
    CommentaryVoiceHeader(CommentaryVoiceHeaderOptions options, const CommentaryCardTapClaim &claim, QWidget *parent = nullptr);

    [[nodiscard]] KitText *name() const { return _name; }
    [[nodiscard]] KitText *subtitle() const { return _subtitle; }
    [[nodiscard]] PaintedIconButton *copyButton() const { return _copy; }
    // Null when the commentator is not in the directory.
    [[nodiscard]] PressableRow *commentatorLink() const { return _link; }
    [[nodiscard]] QWidget *portrait() const { return _portrait; }

private:
    // Wraps the name in the link to the commentator's page once the directory knows them.
    void _linkIfKnown();

    CommentaryVoiceHeaderOptions _options;
    CommentaryCardTapClaim _claim;
    QHBoxLayout *_row = nullptr;
    QWidget *_identity = nullptr;
    KitText *_name = nullptr;
    KitText *_subtitle = nullptr;
    PaintedIconButton *_copy = nullptr;
    PressableRow *_link = nullptr;
    QWidget *_portrait = nullptr;
};

} // namespace lectorio
