#pragma once

// The hymns tab's explore band, shown while no search or filter is active:
// the drifting "Topics" rail, the hymn of the day beside "Featured" or
// "Recently Played" (desktop) or above them (narrow), one row per
// tradition, and whatever the tab puts last (the downloads card), which holds its own insets.

#include "features/hymns/application/hymns_tab_index.h"
#include "features/hymns/presentation/widgets/tab/hymn_list_card.h"
#include "models/study/topic.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

struct HymnsExploreBandInputs {
    QList<Topic> topics; // at most 14
    std::function<void(const QString &)> selectTopic;
    std::function<void()> seeAllTopics;
    std::optional<Hymn> hymnOfTheDay;
    HymnsFeatured featured;
    QList<Hymn> playable; // for the tradition rows
    HymnTraditionsOf traditionsOf;
    std::function<QStringList(const Hymn &)> topicIdsOf;
    std::function<void(const Hymn &)> play;
    std::function<void(const QString &)> toggleTradition;
    bool desktop = false;
};

[[nodiscard]] QWidget *hymnsExploreBand(const HymnsExploreBandInputs &inputs, const HymnCardServices &services,
                                        QWidget *last = nullptr);

// A tile's face: the colour at 55 % to 22 % from corner to corner, a web
// picture over it once it loads, then a black shade from top to bottom
// (alpha stops by fraction of the height), in rounded corners. Give it a
// layout for the tile's content.
class HymnTileBackground final : public QWidget {
    Q_OBJECT
public:
    using ShadeStops = QList<std::pair<double, int>>;
    HymnTileBackground(QColor colour, std::optional<QString> imageAddress, ShadeStops shade, double radius,
                       QWidget *parent = nullptr);
    [[nodiscard]] bool showsPicture() const { return _picture.has_value(); }
    [[nodiscard]] bool requestedPicture() const { return _requested; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void requestPicture();
    static QCoro::Task<> _loadPicture(QPointer<HymnTileBackground> tile, QString address, QSize pixels);

    QColor _colour;
    std::optional<QString> _address;
    ShadeStops _shade;
    double _radius;
    std::optional<QImage> _picture;
    bool _requested = false;
};

} // namespace lectorio
