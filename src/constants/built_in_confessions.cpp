/*
 * Provides the fixed table of built-in confessions, each numbered by its row, and a separate set
 * of ids to hide. The table is not filtered by that set: a caller that wants hidden ones left out
 * has to test hiddenConfessionIds() itself. Both are built on first use and shared afterwards.
 */
#include "constants/built_in_confessions.h"

namespace lectorio {

// Turns "apostles-creed" into "assets/confessions/apostles_creed.json". The result already starts
// with "assets/", whereas the free function assetPath() expects a path below that folder.
QString BuiltInConfession::assetPath() const
{
    // replace() edits the string in place, so it works on a copy and leaves the id with its
    // hyphens.
    return QStringLiteral("assets/confessions/") + QString(id).replace(QLatin1Char('-'), QLatin1Char('_'))
         + QStringLiteral(".json");
}

const QList<BuiltInConfession> &builtInConfessions()
{
    static const QList<BuiltInConfession> list = [] {
        // A row that stops early gets version 1 and a false text flag. Values go by position, so a
        // row that sets the flag must give its version too, as "apostles-creed" does with 1.
        const struct {
            const char *id, *title, *kind;
            int version = 1;
            bool hasText = false;
        } rows[] = {
            {"westminster-confession", "Westminster Confession of Faith", "confession", 2},
            {"westminster-larger-catechism", "Westminster Larger Catechism", "catechism", 2},
            {"westminster-shorter-catechism", "Westminster Shorter Catechism", "catechism", 2, true},
            {"apostles-creed", "Apostles' Creed", "creed", 1, true},
            {"nicene-creed", "Nicene Creed", "creed"},
            {"athanasian-creed", "Athanasian Creed", "creed"},
            {"luthers-small-catechism", "Luther's Small Catechism", "catechism"},
            {"thirty-nine-articles", "Thirty-Nine Articles of Religion", "articles"},
            {"augsburg-confession", "Augsburg Confession", "confession"},
            {"second-london-baptist-confession", "Second London Baptist Confession (1689)", "confession"},
            {"first-london-baptist-confession", "First London Baptist Confession (1644)", "confession"},
            {"heidelberg-catechism", "Heidelberg Catechism", "catechism"},
            {"belgic-confession", "Belgic Confession", "confession"},
            {"canons-of-dort", "Canons of Dort", "canon"},
            {"consensus-tigurinus", "Consensus Tigurinus", "agreement"},
            {"directory-public-worship", "Directory for the Publick Worship of God", "directory"},
            {"form-presbyterial-government", "Form of Presbyterial Church-Government", "polity"},
            {"french-confession", "French Confession of Faith", "confession"},
            {"irish-articles", "Irish Articles of Religion", "articles"},
            {"savoy-declaration", "Savoy Declaration", "confession"},
            {"scots-confession", "Scots Confession of Faith", "confession"},
            {"second-helvetic-confession", "Second Helvetic Confession", "confession"},
            {"zwingli-67-articles", "Sixty-Seven Articles", "articles"},
        };
        QList<BuiltInConfession> out;
        // Numbers follow row order from 1, so "nicene-creed" gets 5; a row inserted above it would
        // shift it and every later one. Hidden rows use up numbers as well: the two London
        // confessions hold 10 and 11.
        int number = 1;
        for (const auto &row : rows)
            out.push_back({QString::fromUtf8(row.id), QString::fromUtf8(row.title), QString::fromUtf8(row.kind), number++,
                           row.version, row.hasText});
        return out;
    }();
    return list;
}

const QSet<QString> &hiddenConfessionIds()
{
    // Some of these ids, such as "nicaea-i-creed", have no row in the table above, so an id found
    // here need not be a built-in confession.
    static const QSet<QString> ids{
        QStringLiteral("first-london-baptist-confession"), QStringLiteral("second-london-baptist-confession"),
        QStringLiteral("nicaea-i-creed"),                  QStringLiteral("nicaea-i-canons"),
        QStringLiteral("constantinople-i-canons"),         QStringLiteral("ephesus-canons"),
        QStringLiteral("chalcedonian-definition"),         QStringLiteral("chalcedon-canons"),
        QStringLiteral("constantinople-ii-capitula"),      QStringLiteral("constantinople-iii-definition"),
        QStringLiteral("nicaea-ii-decree"),                QStringLiteral("nicaea-ii-canons")};
    return ids;
}

} // namespace lectorio
