#pragma once

// The top card of the hub's sections, one per kind of query: what a
// synthesis, a reference analysis or a verse analysis will deliver ("What
// you'll get" with its chips or the pulsing sense palette, and the analysis
// of the day), and for a topic analysis the topic of the day and the
// heaviest verses.

#include "features/analyze/application/analyze_home_data.h"
#include "features/analyze/application/analyze_hub_texts.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnalyzeFeaturedCard;
class AnalyzeSensePalette;
class AnalyzeTopicFeaturedCard;
class KitText;

// The "What you'll get" header and card: a description over a detail row.
class AnalyzeWhatYoullGetCard final : public QWidget {
    Q_OBJECT
public:
    AnalyzeWhatYoullGetCard(const QString &description, QWidget *detail, QWidget *parent = nullptr);

    [[nodiscard]] QString description() const;

private:
    KitText *_description;
};

// Hue chips wrapped with gaps of 6.
[[nodiscard]] QWidget *analyzeHueChipRow(const QList<AnalyzeHueChip> &chips);

class AnalyzeSynthesisSection final : public QWidget {
    Q_OBJECT
public:
    AnalyzeSynthesisSection(const AnalyzeHomeData &homeData, const std::optional<QString> &anchorLabel, int count,
                            QWidget *parent = nullptr);

    [[nodiscard]] AnalyzeWhatYoullGetCard *card() const { return _card; }

private:
    AnalyzeWhatYoullGetCard *_card;
};

class AnalyzeReferenceSection final : public QWidget {
    Q_OBJECT
public:
    AnalyzeReferenceSection(AnalyzeLinkType referenceType, const std::optional<QString> &labelA,
                            const std::optional<QString> &labelB, QWidget *parent = nullptr);

    [[nodiscard]] AnalyzeWhatYoullGetCard *card() const { return _card; }

private:
    AnalyzeWhatYoullGetCard *_card;
};

class AnalyzeVerseWeightSection final : public QWidget {
    Q_OBJECT
public:
    // `onFeatured` receives the analysis of the day when its card is tapped.
    AnalyzeVerseWeightSection(const AnalyzeHomeData &homeData, const std::optional<QString> &anchorLabel,
                              std::function<void(const FeaturedVerse &)> onFeatured, QDate today = QDate::currentDate(),
                              QWidget *parent = nullptr);

    [[nodiscard]] AnalyzeWhatYoullGetCard *card() const { return _card; }
    [[nodiscard]] AnalyzeSensePalette *palette() const { return _palette; }
    [[nodiscard]] AnalyzeFeaturedCard *featured() const { return _featured; }

private:
    AnalyzeWhatYoullGetCard *_card;
    AnalyzeSensePalette *_palette;
    AnalyzeFeaturedCard *_featured;
};

class AnalyzeTopicWeightSection final : public QWidget {
    Q_OBJECT
public:
    // The heavy verses form a grid when `asGrid`, else a sideways row.
    AnalyzeTopicWeightSection(const AnalyzeHomeData &homeData, std::function<void(const HeavyVerse &)> onHeavyVerse,
                              std::function<void(const FeaturedTopicVerse &)> onTopicOfDay,
                              std::function<void()> onBrowseTopics, bool asGrid = false,
                              QDate today = QDate::currentDate(), QWidget *parent = nullptr);

    // None without a topic of the day.
    [[nodiscard]] AnalyzeTopicFeaturedCard *topicCard() const { return _topicCard; }
    [[nodiscard]] const QList<QWidget *> &heavyCards() const { return _heavyCards; }
    // Text scale × 92.
    [[nodiscard]] int heavyRowHeight() const { return _heavyRowHeight; }

private:
    AnalyzeTopicFeaturedCard *_topicCard = nullptr;
    QList<QWidget *> _heavyCards;
    int _heavyRowHeight;
};

} // namespace lectorio
