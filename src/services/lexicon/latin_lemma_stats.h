#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

// Corpus statistics of one Latin lemma in the Vulgate.
struct LatinLemmaStats final {
    struct Form {
        int count = 0;
        QString form;
        friend bool operator==(const Form &, const Form &) = default;
    };
    struct Book {
        QString bookId; // empty when missing
        int count = 0;
        QString name;
        friend bool operator==(const Book &, const Book &) = default;
    };

    int total = 0;
    int verseCount = 0;
    int ot = 0;
    int nt = 0;
    QList<Form> forms;  // as stored
    QList<Book> books;  // as stored
    QStringList refs;   // "book:chapter:verse", as stored

    friend bool operator==(const LatinLemmaStats &, const LatinLemmaStats &) = default;
};

} // namespace lectorio
