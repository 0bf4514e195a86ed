#pragma once

// The pieces around the topic network's drawing: the topic suggestions, the
// strip of filter chips and the list of matching passages. The list paints
// all its cards itself, so a study of thousands of passages costs one widget.

#include "models/study/bible_passage.h"
#include "models/study/topic.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace lectorio {

class SearchClearButton;

// One passage card: the reference, the text and its topics' chips.
struct NetworkPassageCard {
    QString reference;
    QString text;
    QList<Topic> topics;
};

class NetworkPassageList final : public QWidget {
    Q_OBJECT
public:
    explicit NetworkPassageList(QWidget *parent = nullptr);

    void setCards(QList<NetworkPassageCard> cards);
    [[nodiscard]] const QList<NetworkPassageCard> &cards() const { return _cards; }
    // Each card's box at the current width, top to bottom.
    [[nodiscard]] QList<QRectF> cardRects() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutAt(int width) const;

    QList<NetworkPassageCard> _cards;
    // Tops and heights for the width they were measured at.
    mutable int _laidOutWidth = -1;
    mutable QList<double> _tops;
    mutable QList<double> _heights;
    mutable double _total = 0;
};

// One suggested topic: dot, name and "<n> verses".
class TopicSuggestionRow final : public TapSurface {
    Q_OBJECT
public:
    TopicSuggestionRow(Topic topic, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const Topic &topic() const { return _topic; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Topic _topic;
};

// A filter chip: the name on the topic's tint with a close icon that removes it.
class TopicFilterChip final : public QWidget {
    Q_OBJECT
public:
    TopicFilterChip(Topic topic, std::function<void()> onRemove, QWidget *parent = nullptr);
    [[nodiscard]] const Topic &topic() const { return _topic; }
    [[nodiscard]] QWidget *closeButton() const { return _close; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Topic _topic;
    QWidget *_close;
};

// A rounded search field with a hint and the kit's clear button at its end.
class NetworkSearchField final : public QWidget {
    Q_OBJECT
public:
    NetworkSearchField(const QString &hint, std::function<void(const QString &)> onEdited,
                       std::function<void()> onCleared, QWidget *parent = nullptr);
    [[nodiscard]] QLineEdit *field() const { return _field; }
    [[nodiscard]] SearchClearButton *clearButton() const { return _clear; }
    // A muted icon before the text (the letters library's search glass).
    void setLeadingIcon(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The frame shows the field's focus.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyPalette();

    QLineEdit *_field;
    SearchClearButton *_clear;
};

} // namespace lectorio
