#pragma once

// The shared shape of the dictionary and encyclopedia views: a view that
// shows one content widget at a time, the small progress indicator and the
// "could not be loaded" message of a section, and the bordered card with a
// tappable header that folds its body in and out.

#include "shared/widgets/gestures/tap_surface.h"

#include <QString>
#include <QWidget>

#include <functional>

class QPainter;
class QRectF;
class QVBoxLayout;

namespace lectorio {

class KitText;

class LookupView : public QWidget {
    Q_OBJECT
public:
    explicit LookupView(QWidget *parent = nullptr);
    // The widget shown now, none while the view is empty.
    [[nodiscard]] QWidget *content() const { return _content; }

protected:
    // Replaces the shown widget; none leaves the view taking no space.
    void setContent(QWidget *content);

private:
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
};

// The one-pixel border of the word study's cards.
void paintStudyCardBorder(QPainter &painter, const QRectF &rect, double radius);

[[nodiscard]] QWidget *buildLookupProgress(QWidget *parent);
[[nodiscard]] QWidget *buildLookupMessage(const QString &message, QWidget *parent);
// The card under the gap that sets it off from what is above.
[[nodiscard]] QWidget *setOffPanelCard(QWidget *card, QWidget *parent);

struct StudyPanelCardHeader {
    QString icon;
    QString label;
    QString title;
    bool expanded = true;
    std::function<void()> onToggle;
};

class StudyPanelCard : public QWidget {
    Q_OBJECT
public:
    // body (none while collapsed) is shown under the header.
    StudyPanelCard(const StudyPanelCardHeader &header, QWidget *body, QWidget *parent = nullptr);

    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] bool isExpanded() const { return _expanded; }
    [[nodiscard]] TapSurface *header() const { return _header; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _title;
    bool _expanded;
    TapSurface *_header;
};

} // namespace lectorio
