#pragma once

// The rows of the About page's source lists: a title line (title, and a
// small muted text at its right) over a small muted detail line; a row with
// a link is coloured as one and opens it on a tap.

#include "shared/widgets/gestures/tap_surface.h"

#include <QString>

#include <optional>

namespace lectorio {

class KitText;

struct AboutSourceRowContent {
    QString title;
    QString trailing;
    QString detail;
    bool italicDetail = false;
    std::optional<QString> link;
};

class AboutSourceRow final : public TapSurface {
    Q_OBJECT
public:
    explicit AboutSourceRow(AboutSourceRowContent content, QWidget *parent = nullptr);

    [[nodiscard]] const AboutSourceRowContent &content() const { return _content; }
    [[nodiscard]] KitText *titleText() const { return _title; }
    [[nodiscard]] KitText *detailText() const { return _detail; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AboutSourceRowContent _content;
    KitText *_title;
    KitText *_detail = nullptr;
};

// A label over its value, for the runtime facts.
class AboutMetaRow final : public QWidget {
    Q_OBJECT
public:
    AboutMetaRow(const QString &label, const QString &value, QWidget *parent = nullptr);
};

// A muted paragraph at the top of a section.
[[nodiscard]] QWidget *aboutParagraph(const QString &text);
// A message in small muted italics (loading, failed, offline).
[[nodiscard]] KitText *aboutStatusText(const QString &text);

} // namespace lectorio
