#pragma once

// The suggested sermons on the journal screen: one rail of cards per church
// tradition (a varied lead of at most ten), each with a "See All" sheet; a
// tap on a card or row hands the sermon to the caller.

#include "features/sermons/application/suggested_sermons.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class KitText;

using SermonPick = std::function<void(const SuggestedSermon &)>;

// The hue of a kind's badge: sermon, lecture, debate, qa, interview; #B9C0CC otherwise.
[[nodiscard]] QColor sermonKindHue(const QString &kind);
// Reformed, Lutheran, Anglican, Evangelical, Catholic; others after them in first-seen order.
[[nodiscard]] QList<std::pair<QString, QList<SuggestedSermon>>> sermonsByTradition(const QList<SuggestedSermon> &sermons);

// A video's still scaled to cover, or the placeholder while it loads, when it fails or without an address.
class SermonStill final : public QWidget {
    Q_OBJECT
public:
    struct Look {
        double radius = 0;
        QColor placeholder;
        QColor iconColour;
        double iconSize = 24;
    };
    SermonStill(const QString &link, Look look, QWidget *parent = nullptr);
    [[nodiscard]] bool showsPicture() const { return !_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static QCoro::Task<> load(QPointer<SermonStill> self, QString address, QSize pixels);

    std::optional<QString> _address;
    Look _look;
    QImage _picture;
    QSize _loadedFor;
};

// One card of a rail: the still with the kind's badge, the title and the speaker (or source).
class JournalSermonTraditionCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 164;
    JournalSermonTraditionCard(SuggestedSermon sermon, QColor color, QWidget *parent = nullptr);
    [[nodiscard]] const SuggestedSermon &sermon() const { return _sermon; }
    [[nodiscard]] QString badgeText() const { return sermonKindLabel(_sermon.kind); }
    [[nodiscard]] QColor badgeHue() const { return sermonKindHue(_sermon.kind); }
    [[nodiscard]] QString lowerLine() const { return _sermon.speaker.isEmpty() ? _sermon.source : _sermon.speaker; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SuggestedSermon _sermon;
    QColor _color;
    SermonStill *_still;
};

// One tradition: its header with the count and "See All", then the cards in a sideways row.
class JournalSermonRail final : public QWidget {
    Q_OBJECT
public:
    JournalSermonRail(const QString &tradition, QList<SuggestedSermon> lead, QList<SuggestedSermon> all, SermonPick onPick,
                      QWidget *parent = nullptr);
    [[nodiscard]] const QString &tradition() const { return _tradition; }
    [[nodiscard]] QList<JournalSermonTraditionCard *> cards() const { return _cards; }
    [[nodiscard]] int count() const { return int(_all.size()); }
    [[nodiscard]] QWidget *seeAllButton() const { return _seeAll; }

private:
    QString _tradition;
    QList<SuggestedSermon> _all;
    QList<JournalSermonTraditionCard *> _cards;
    QWidget *_seeAll;
};

// The rails of a list of sermons; each tradition's lead order comes from `seed` and its name.
class JournalSermonTraditionRows final : public QWidget {
    Q_OBJECT
public:
    JournalSermonTraditionRows(const QList<SuggestedSermon> &sermons, SermonPick onPick, quint32 seed,
                               QWidget *parent = nullptr);
    [[nodiscard]] QList<JournalSermonRail *> rails() const { return _rails; }

private:
    QList<JournalSermonRail *> _rails;
};

// The block: loads once, hides Orthodox channels and the given video ids,
// and takes no space while nothing is to show.
class JournalSuggestedSermons final : public QWidget {
    Q_OBJECT
public:
    JournalSuggestedSermons(SermonPick onPick, SuggestedSermonsLoader loader, QWidget *parent = nullptr);

    void setHeading(const QString &heading);
    void setHiddenIds(const QSet<QString> &ids);
    // Shown only with something to show (after being moved to another parent too).
    void syncShown();
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] bool isLoaded() const { return _loaded; }
    [[nodiscard]] QString heading() const { return _headingText; }
    [[nodiscard]] QList<SuggestedSermon> visibleSermons() const;
    [[nodiscard]] JournalSermonTraditionRows *rows() const { return _rows; }
    [[nodiscard]] quint32 seed() const { return _seed; }

private:
    static QCoro::Task<> load(QPointer<JournalSuggestedSermons> self, SuggestedSermonsLoader loader);
    void rebuild();

    SermonPick _onPick;
    QList<SuggestedSermon> _sermons;
    QSet<QString> _hidden;
    QString _headingText;
    quint32 _seed;
    bool _loaded = false;
    QVBoxLayout *_column;
    KitText *_heading;
    QWidget *_caption;
    JournalSermonTraditionRows *_rows = nullptr;
};

// A row of the tradition's sheet: still, title and byline, a sparkle.
class SermonPickRow final : public QWidget {
    Q_OBJECT
public:
    SermonPickRow(SuggestedSermon sermon, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const SuggestedSermon &sermon() const { return _sermon; }
    [[nodiscard]] QSize sizeHint() const override { return {360, 78}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    SuggestedSermon _sermon;
    std::function<void()> _onTap;
};

// All of a tradition's sermons in a sheet; a picked row closes it, then `onPick` runs.
QCoro::Task<> showSermonTraditionSheet(QPointer<QWidget> context, SermonPick onPick, QList<SuggestedSermon> sermons,
                                       QString tradition);

} // namespace lectorio
