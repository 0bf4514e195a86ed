/*
 * Composes the digest of a study card from counts, times and model lists. StudyCardBody stacks the
 * sections from top to bottom and leaves out those with no data; the other widgets each fill one
 * section. Everything is built once in the constructors, so new data or a fresh "updated" time
 * needs a new widget. The strip and the chips also keep the strings they show, so these can be
 * read back without going through child widgets.
 */
#include "shared/widgets/cards/study_card_insights.h"

#include "shared/widgets/cards/study_card_charts.h"
#include "shared/widgets/cards/topic_ribbon.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

const QString kStatsSeparator = QStringLiteral("  \u00B7  ");
constexpr int kStatsNoteIcon = 13;

// Used for both measuring and painting; with two different fonts the label could outgrow its chip.
QFont studyChipFont() { return kitFont(11, 600); }

// A pill with the background fill, a one-unit outline and a small label.
class StudyChip final : public QWidget {
public:
    StudyChip(QString label, ColourRole outline, QWidget *parent)
        : QWidget(parent), _label(std::move(label)), _outline(std::move(outline))
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAccessibleName(_label);
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetricsF metrics(studyChipFont());
        // The text size is rounded up, then 16 and 6 are added. As the label is centred, that
        // leaves about 8 at each side: an advance of 42.3 gives a width of 43 + 16 = 59.
        return {int(std::ceil(metrics.horizontalAdvance(_label))) + 16, int(std::ceil(metrics.height())) + 6};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The outline role is called at each paint, not stored as a colour.
        paintPill(painter, rect(), AppColors::background(), _outline());
        painter.setFont(studyChipFont());
        painter.setPen(AppColors::textSecondary());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _label);
    }

private:
    QString _label;
    ColourRole _outline;
};

// Adds an "s" unless the count is exactly 1: "1 ref", "2 refs".
QString studyCountText(int count, const QString &word) { return QStringLiteral("%1 %2%3").arg(count).arg(word, count == 1 ? QString() : QStringLiteral("s")); }

} // namespace

// Both times are in milliseconds since the epoch. Division drops the remainder, so 13 days read
// "1w ago". A month counts as 30 days: 29 days give "4w ago", 30 give "1mo ago". A time later than
// now makes the difference negative and reads "just now".
QString _relativeTime(qint64 time, qint64 now)
{
    constexpr qint64 minute = 60'000;
    constexpr qint64 hour = 3'600'000;
    constexpr qint64 day = 86'400'000;
    constexpr qint64 week = 604'800'000;
    constexpr qint64 month = 2'592'000'000;
    const qint64 elapsed = now - time;
    if (elapsed < minute)
        return QStringLiteral("just now");
    if (elapsed < hour)
        return QStringLiteral("%1m ago").arg(elapsed / minute);
    if (elapsed < day)
        return QStringLiteral("%1h ago").arg(elapsed / hour);
    if (elapsed < week)
        return QStringLiteral("%1d ago").arg(elapsed / day);
    // Has to come before the final return, which would otherwise give weeks for longer spans too.
    if (elapsed >= month)
        return QStringLiteral("%1mo ago").arg(elapsed / month);
    return QStringLiteral("%1w ago").arg(elapsed / week);
}

QString _relativeTime(qint64 time) { return _relativeTime(time, QDateTime::currentMSecsSinceEpoch()); }

QStringList StatsStrip::partsFor(std::optional<qint64> lastActivity, int referenceCount, int topicCount, qint64 now)
{
    QStringList parts;
    // A missing time and a time of 0 or less both mean no activity to report.
    if (lastActivity && *lastActivity > 0)
        parts.append(QStringLiteral("updated ") + _relativeTime(*lastActivity, now));
    if (referenceCount > 0)
        parts.append(studyCountText(referenceCount, QStringLiteral("ref")));
    if (topicCount > 0)
        parts.append(studyCountText(topicCount, QStringLiteral("topic")));
    return parts;
}

StatsStrip::StatsStrip(int noteCount, std::optional<qint64> lastActivity, int referenceCount, int topicCount,
                       QWidget *parent)
    : QWidget(parent), _noteCount(noteCount)
{
    const KitTextStyle style{.font = kitFont(12), .colour = &AppColors::textSecondary, .wrap = false};
    auto *row = flushRow(this, 0);
    const QStringList parts =
        partsFor(lastActivity, referenceCount, topicCount, QDateTime::currentMSecsSinceEpoch());
    if (noteCount > 0) {
        row->addWidget(new KitIcon(QStringLiteral("sticky_note_2_outlined"), kStatsNoteIcon, &AppColors::textSecondary, this),
                       0, Qt::AlignVCenter);
        row->addSpacing(3);
        // The separator after the count is an entry of its own, while the parts are joined into
        // one. Five notes, two refs and one topic give "5", the separator, and "2 refs  ·  1
        // topic" when there is no activity time.
        _texts.append(QString::number(noteCount));
        if (!parts.isEmpty())
            _texts.append(kStatsSeparator);
    }
    if (!parts.isEmpty())
        _texts.append(parts.join(kStatsSeparator));
    for (qsizetype i = 0; i < _texts.size(); ++i) {
        auto *text = new KitText(_texts[i], style, this);
        // Only the joined parts may stretch or shrink; the count and separator before them keep
        // their size. With no parts no text is marked last, and the stretch after the loop holds
        // the count at the left.
        const bool last = i + 1 == _texts.size() && !parts.isEmpty();
        if (!last)
            text->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(text, last ? 1 : 0, Qt::AlignVCenter);
    }
    row->addStretch(parts.isEmpty() ? 1 : 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QStringList StatsStrip::texts() const { return _texts; }

TopicChips::TopicChips(const QList<Topic> &topics, QWidget *parent) : QWidget(parent)
{
    auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, this);
    for (qsizetype i = 0; i < std::min<qsizetype>(3, topics.size()); ++i) {
        // The role passed to the chip is called when it paints, long after this loop, so it must
        // hold its own copy of the colour.
        const QColor outline = studyHex(topics[i].color);
        _labels.append(topics[i].name);
        wrap->addWidget(new StudyChip(topics[i].name, [outline] { return outline; }, this));
    }
    // Five topics give three chips and "+2".
    if (topics.size() > 3) {
        _labels.append(QStringLiteral("+%1").arg(topics.size() - 3));
        wrap->addWidget(new StudyChip(_labels.last(), &AppColors::border, this));
    }
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
}

StudyCardBody::StudyCardBody(const QList<Topic> &topics, const QList<ReferenceLink> &references, int referenceCount,
                             int noteCount, std::optional<qint64> lastActivity,
                             const std::optional<TopicVerseWeight> &topicWeight, QWidget *parent)
    : QWidget(parent)
{
    auto *column = flushColumn(this, 0);
    column->addSpacing(6);
    // The topic count comes from the list itself, but the reference count is a separate argument
    // and need not equal the number of references drawn below.
    column->addWidget(new StatsStrip(noteCount, lastActivity, referenceCount, int(topics.size()), this));
    if (!topics.isEmpty()) {
        // Each section brings the gap above it, so a section left out leaves no empty space.
        column->addSpacing(8);
        column->addWidget(new TopicChips(topics, this));
    }
    if (!references.isEmpty()) {
        column->addSpacing(10);
        column->addWidget(new ReferenceTypeBar(references, this));
    }
    if (!topics.isEmpty()) {
        column->addSpacing(10);
        // Weights without entries count as no weights, and the ribbon takes their place. With no
        // topics neither is shown, even if weights were passed.
        if (topicWeight && !topicWeight->topics.isEmpty())
            column->addWidget(new TopicWeightBars(*topicWeight, topics, this));
        else
            column->addWidget(new TopicRibbon(topics, 6, this));
    }
}

} // namespace lectorio
