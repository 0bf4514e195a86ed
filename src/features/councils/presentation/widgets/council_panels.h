#pragma once

// The panels of a council's dossier and the small pieces every council view
// is built from: the panel card and its label, the chip, the stance colour
// and the tile of one person at the council.

#include "models/councils/council.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class Router;

[[nodiscard]] QColor councilStanceColor(CouncilReceptionStance stance);

class CouncilPanelLabel final : public QWidget {
    Q_OBJECT
public:
    explicit CouncilPanelLabel(const QString &text, std::function<QColor()> colour = {}, QWidget *parent = nullptr);
};

// A full-width card with a label over its content.
class CouncilPanel final : public QWidget {
    Q_OBJECT
public:
    CouncilPanel(const QString &label, QWidget *content, QWidget *parent = nullptr);
    [[nodiscard]] QString label() const { return _label; }

private:
    QString _label;
};

class CouncilChip final : public QWidget {
    Q_OBJECT
public:
    struct Look {
        std::optional<QColor> colour; // secondary text when none
        bool filled = false;
        bool struck = false;
    };
    CouncilChip(QString text, Look look, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] const Look &look() const { return _look; }
    [[nodiscard]] QColor colour() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString _text;
    Look _look;
    std::function<void()> _onTap;
};

// A frameless row that scrolls sideways, without bars, at a fixed height.
[[nodiscard]] QWidget *councilSideScroll(QWidget *strip, int height);

// A wrap of widgets, 6 apart.
[[nodiscard]] QWidget *councilChipWrap(const QList<QWidget *> &chips);

[[nodiscard]] QWidget *councilDossierHeader(const Council &council);
[[nodiscard]] QWidget *councilQuestionPanel(const Council &council);
[[nodiscard]] QWidget *councilRulingPanel(const Council &council);
[[nodiscard]] QWidget *councilCondemnedPanel(const Council &council);
[[nodiscard]] QWidget *councilAftermathPanel(const CouncilAftermath &aftermath);
// None when there are no canons and no supplied note.
[[nodiscard]] QWidget *councilCanonsPanel(const Council &council);
[[nodiscard]] QWidget *councilReceptionNote(const Council &council);
// None without topics; a chip's tap opens "/topics/<id>".
[[nodiscard]] QWidget *councilTopicChips(const QStringList &topicIds, Router *router);

// One person at the council; tappable only with a route.
class CouncilFigureTile final : public QWidget {
    Q_OBJECT
public:
    CouncilFigureTile(CouncilFigure figure, std::optional<QString> route, Router *router, QWidget *parent = nullptr);

    [[nodiscard]] const std::optional<QString> &route() const { return _route; }
    void tap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CouncilFigure _figure;
    std::optional<QString> _route;
    Router *_router;
};

} // namespace lectorio
