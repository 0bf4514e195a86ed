#pragma once

// The pieces of the Editions card's matrix: a reading's dot, the verse
// header, an edition's row, the legend of dots and the line on the scrolls.

#include "features/insights/application/edition_witnesses.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace lectorio {

inline constexpr int kEditionMatrixCell = 30;

class EditionWitnessDot final : public QWidget {
    Q_OBJECT
public:
    explicit EditionWitnessDot(WitnessReading reading, QWidget *parent = nullptr);
    [[nodiscard]] WitnessReading reading() const { return _reading; }
    [[nodiscard]] QSize sizeHint() const override { return {12, 14}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    WitnessReading _reading;
};

[[nodiscard]] QWidget *editionMatrixHeader(int chapter, const QList<int> &verses);

// A row whose edition has a profile is pressable and calls openEdition with its id.
[[nodiscard]] QWidget *editionMatrixRow(const EditionWitness &row, const QList<int> &verses,
                                        const std::function<void(const QString &)> &openEdition);

class EditionWitnessesLegend final : public QWidget {
    Q_OBJECT
public:
    EditionWitnessesLegend(const QString &baseLabel, const QList<EditionWitness> &rows, QWidget *parent = nullptr);
    [[nodiscard]] const QStringList &labels() const { return _labels; }

private:
    QStringList _labels;
};

class EditionScrollsLine final : public QWidget {
    Q_OBJECT
public:
    EditionScrollsLine(const EditionWitness &scrolls, const QList<int> &verses, QWidget *parent = nullptr);
    // The line as read: lead and scroll names.
    [[nodiscard]] const QString &text() const { return _text; }

private:
    QString _text;
};

} // namespace lectorio
