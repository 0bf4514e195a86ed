#pragma once

// Pieces of the day's featured cards: the passage pills, the theme bar, the
// topic chips, the ready line and the face of the go button (the whole card
// takes the tap).

#include "features/analyze/application/analysis_activity_history.h"
#include "features/analyze/application/featured_topic.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace lectorio {

class KitText;

// A check in a circle and the text, in the secondary text colour, one line.
class AnalyzeFeaturedReadyLine final : public QWidget {
    Q_OBJECT
public:
    explicit AnalyzeFeaturedReadyLine(const QString &text, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;

private:
    KitText *_text;
};

// A full-width dark bar: the icon, the label and a forward arrow.
class AnalyzeFeaturedGoButton final : public QWidget {
    Q_OBJECT
public:
    AnalyzeFeaturedGoButton(const QString &icon, const QString &label, QWidget *parent = nullptr);

    [[nodiscard]] QString label() const;
    [[nodiscard]] QString icon() const { return _icon; }

private:
    QString _icon;
    KitText *_label;
};

// The passages as pills in centred wrapped lines, each after the first led by
// a "+"; the first is filled. Three or more show shortened labels.
class AnalyzeFeaturedPills final : public QWidget {
    Q_OBJECT
public:
    explicit AnalyzeFeaturedPills(const QList<PassageRef> &passages, QWidget *parent = nullptr);

    [[nodiscard]] const QStringList &labels() const { return _labels; }

private:
    QStringList _labels;
};

// One bar split into the shares' hues in proportion to their percents.
class AnalyzeThemeBar final : public QWidget {
    Q_OBJECT
public:
    explicit AnalyzeThemeBar(QList<ThemeShare> shares, int height = 6, QWidget *parent = nullptr);

    [[nodiscard]] const QList<ThemeShare> &shares() const { return _shares; }
    // Each share's part of the width, in order.
    [[nodiscard]] QList<double> segmentWidths(double width) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<ThemeShare> _shares;
};

// The topic card's chips: the first four topics, then "+N more" for the rest.
class AnalyzeTopicChips final : public QWidget {
    Q_OBJECT
public:
    explicit AnalyzeTopicChips(const FeaturedTopicVerse &topicVerse, QWidget *parent = nullptr);

    // The chip texts in order, the more-chip last.
    [[nodiscard]] const QStringList &texts() const { return _texts; }
    // Per topic chip: whether it shows the confessional badge (else a dot).
    [[nodiscard]] const QList<bool> &badges() const { return _badges; }

private:
    QStringList _texts;
    QList<bool> _badges;
};

} // namespace lectorio
