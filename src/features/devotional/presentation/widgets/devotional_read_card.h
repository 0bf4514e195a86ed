#pragma once

// The body of one step card in the devotional session: the view of the
// step's kind under the step header (scripture and hymn views carry their
// own heading), or the read preview for steps without an in-card view or
// whose route lacks what the view needs.

#include "features/devotional/presentation/widgets/devotional_scripture_services.h"
#include "features/devotional/presentation/widgets/devotional_step_views.h"

#include <QString>
#include <QWidget>

namespace lectorio {

class DevotionalReadPreview;

class DevotionalReadCard final : public QWidget {
    Q_OBJECT
public:
    DevotionalReadCard(DevotionalScriptureServices services, DevotionalStep step, DevotionalStepActions actions,
                       QWidget *parent = nullptr);

    // The title, then " · " and the tool label when there is one.
    [[nodiscard]] static QString headerLabel(const DevotionalStep &step);
    // "QUIZ" for the three quizzes, else "READ".
    [[nodiscard]] static QString headerTag(DevotionalStepKind kind);

    [[nodiscard]] const DevotionalStep &step() const { return _step; }
    // The kind's view; none when the preview shows.
    [[nodiscard]] QWidget *kindView() const { return _view; }
    [[nodiscard]] DevotionalReadPreview *preview() const { return _preview; }
    // The tag of the card's header; empty without one.
    [[nodiscard]] const QString &shownTag() const { return _shownTag; }

private:
    [[nodiscard]] QWidget *_kindView(const DevotionalScriptureServices &services,
                                     const DevotionalStepActions &actions) const;

    DevotionalStep _step;
    QWidget *_view = nullptr;
    DevotionalReadPreview *_preview = nullptr;
    QString _shownTag;
};

// A centred summary of a step: "READ & Write", its icon, title, tool label,
// body, and "Open in app" when there is an open action.
class DevotionalReadPreview final : public QWidget {
    Q_OBJECT
public:
    DevotionalReadPreview(DevotionalStep step, std::function<void()> open, QWidget *parent = nullptr);

    // The texts shown, top to bottom ("Open in app" last when offered).
    [[nodiscard]] QStringList texts() const;
    [[nodiscard]] QWidget *openButton() const { return _open; }

private:
    QWidget *_open = nullptr;
};

} // namespace lectorio
