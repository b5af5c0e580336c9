/*
 * Turns a relation into its fixed lower-case key; Unknown, like a value outside the enumerators,
 * leaves the switch and becomes "unknown".
 */
#include "world/Relation.h"

QString relation_key(Relation r) {
    switch (r) {
        case Relation::Ally:
            return QStringLiteral("ally");
        case Relation::Neutral:
            return QStringLiteral("neutral");
        case Relation::War:
            return QStringLiteral("war");
        case Relation::Self:
            return QStringLiteral("self");
        case Relation::Unknown:
            break;
    }
    return QStringLiteral("unknown");
}
