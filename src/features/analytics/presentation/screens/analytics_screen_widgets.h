#pragma once

// The pieces of the Analytics screen: the three counts of the study, the
// cards that open the lenses and the short guide.

#include "shared/widgets/effects/box_decoration.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class BibleStudyStore;
class KitText;

// A count of the study: label, value and caption.
class AnalyticsSummaryCard final : public DecoratedBox {
    Q_OBJECT
public:
    AnalyticsSummaryCard(QString label, QString caption, QWidget *parent = nullptr);
    void setValue(const QString &value);
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString value() const;
    [[nodiscard]] QString caption() const;

private:
    KitText *_label;
    KitText *_value;
    KitText *_caption;
};

// Topics, references and passages of the store, following its changes.
class AnalyticsSummaryRow final : public QWidget {
    Q_OBJECT
public:
    explicit AnalyticsSummaryRow(BibleStudyStore &store, QWidget *parent = nullptr);
    [[nodiscard]] QList<AnalyticsSummaryCard *> cards() const { return {_topics, _references, _passages}; }

private:
    void refresh();

    BibleStudyStore &_store;
    AnalyticsSummaryCard *_topics;
    AnalyticsSummaryCard *_references;
    AnalyticsSummaryCard *_passages;
};

// One lens: a tile with its icon, the title over the description, a chevron;
// the whole card opens the lens.
class AnalyticsFocusCard final : public QWidget {
    Q_OBJECT
public:
    AnalyticsFocusCard(QString icon, QString title, QString description, std::function<void()> onTap,
                       QWidget *parent = nullptr);
    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] const QString &description() const { return _description; }
    // The surface that takes the tap.
    [[nodiscard]] QWidget *tapTarget() const { return _target; }

private:
    QString _title;
    QString _description;
    QWidget *_target;
};

// A dot and one paragraph: the title and ". " in bold, then the body.
class AnalyticsBullet final : public QWidget {
    Q_OBJECT
public:
    AnalyticsBullet(QString title, QString body, QWidget *parent = nullptr);
    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] QString text() const { return _title + QStringLiteral(". ") + _body; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _title;
    QString _body;
};

// "How To Read These Views" and its three bullets.
class AnalyticsGuideCard final : public DecoratedBox {
    Q_OBJECT
public:
    explicit AnalyticsGuideCard(QWidget *parent = nullptr);
    [[nodiscard]] QList<AnalyticsBullet *> bullets() const;
};

} // namespace lectorio
