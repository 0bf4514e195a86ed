#pragma once

// The dashboard cards of the two chronology charts. Each loads its data once
// and takes no room until that load has given data.

#include <QStringList>
#include <QWidget>

namespace lectorio {

class FigureIndex;
class InsightsCard;
class PatriarchIndex;

class PatriarchCard final : public QWidget {
    Q_OBJECT
public:
    explicit PatriarchCard(PatriarchIndex &index, QWidget *parent = nullptr);
    [[nodiscard]] static bool coversBook(const QString &bookId);
    [[nodiscard]] InsightsCard *card() const { return _card; }

private:
    void _build();

    PatriarchIndex &_index;
    InsightsCard *_card = nullptr;
};

class SynchronismCard final : public QWidget {
    Q_OBJECT
public:
    explicit SynchronismCard(FigureIndex &index, QWidget *parent = nullptr);
    [[nodiscard]] static bool coversBook(const QString &bookId);
    [[nodiscard]] InsightsCard *card() const { return _card; }

private:
    void _build();

    FigureIndex &_index;
    InsightsCard *_card = nullptr;
};

// Fills the insights dashboard's chronology slots with these cards.
void installChronologyInsightsCards();

} // namespace lectorio
