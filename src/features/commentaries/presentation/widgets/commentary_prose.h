#pragma once

// A commentary text shown on its own (outside a commentator card), with
// modern references, set-apart notes and glossary marks. Every build resets
// its marks, so each abbreviation is marked once and handlers never pile up.

#include "features/commentaries/application/commentary_gloss_marks.h"

#include <QFont>
#include <QWidget>

#include <optional>

namespace lectorio {

class CommentaryTextView;

class CommentaryProse final : public QWidget {
    Q_OBJECT
public:
    explicit CommentaryProse(QString text, std::optional<QFont> style = std::nullopt, QWidget *parent = nullptr);

    void setText(const QString &text);
    void rebuild();

    [[nodiscard]] CommentaryTextView *view() const { return _view; }
    [[nodiscard]] const CommentaryGlossMarks &marks() const { return _marks; }

private:
    QString _text;
    CommentaryGlossMarks _marks;
    CommentaryTextView *_view;
};

} // namespace lectorio
