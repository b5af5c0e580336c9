/*
 * Builds the event records, one factory per kind, and turns events and their enums into words.
 * Each factory starts from a blank event and fills in just the fields its kind uses, so the rest
 * keep their defaults and do not disturb comparison. to_text picks the fields by kind again, so a
 * factory and its case there must change together. The enum words come from tables indexed by the
 * enum's value, which serve both writing and reading back. No factory sets time_ms; it stays 0
 * until the event is stamped elsewhere.
 */
#include "world/WorldEvent.h"

#include <array>

namespace {

using K = WorldEventKind;

// The words stand in the order of the enum, since the value is the index. The size follows Count,
// so a kind added without its word still compiles and leaves a null entry at the end. Files hold
// these words: once one is changed here, the old spelling no longer reads back.
constexpr std::array<const char*, static_cast<std::size_t>(K::Count)> kKindKeys = {
    "cell_taken",      "nation_founded",   "nation_eliminated", "contact_made",     "relation_changed",
    "surrendered",     "peace_made",       "land_ceded",        "alliance_formed",  "alliance_joined",
    "alliance_broken", "alliance_renamed", "crisis_started",    "nation_travelled", "ending_reached",
    "portals_cleared", "world_reset",      "war_declared",
};
// This enum and the two below have no Count, so the table lengths are written by hand. A value
// added to the enum but not here falls past the end: it is written as an empty string and cannot
// be read back.
constexpr std::array<const char*, 8> kCaptureKeys = {"battle", "breakthrough", "ability", "vein",
                                                     "piglin", "cession",      "crisis",  "reaction"};
constexpr std::array<const char*, 13> kRelationCauseKeys = {
    "none",         "first_contact", "crowding", "betrayal", "mutual_defence", "alliance_duty", "surrender",
    "peace_wealth", "peace_land",    "crisis",   "player",   "editor",         "setup"};
constexpr std::array<const char*, 3> kTermsKeys = {"wealth", "land", "annexed"};

// A value beyond the table gives an empty string instead of reading out of bounds.
// WorldEventKind::Count is such a value: its index equals the table's size.
template <class E, std::size_t N>
QString key_of(const std::array<const char*, N>& keys, E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? QString::fromLatin1(keys[i]) : QString();
}

// The position of the matching word becomes the enum value: "vein" is found at index 3, which is
// CaptureCause::Vein. The match is exact, case included, and an unknown word gives nullopt. E
// appears in no parameter, so callers must name it.
template <class E, std::size_t N>
std::optional<E> from_key(const std::array<const char*, N>& keys, const QString& key) {
    for (std::size_t i = 0; i < N; ++i)
        if (key == QLatin1String(keys[i])) return static_cast<E>(i);
    return std::nullopt;
}

// An id left at -1 means that no such nation takes part.
WorldEvent make(K kind, int nation = -1, int other = -1) {
    WorldEvent e;
    e.kind = kind;
    e.nation = nation;
    e.other = other;
    return e;
}

QString pair(const WorldEvent& e) {
    return QStringLiteral("%1 %2").arg(e.nation).arg(e.other);
}

}  // namespace

// The nation of the event is the one that gains the square, so the ids swap places: from 2 and to
// 5 become other 2 and nation 5. The count stays 0, which marks a single capture.
WorldEvent WorldEvent::cell_taken(int dim, GridPos pos, int from, int to, CaptureCause cause) {
    WorldEvent e = make(K::CellTaken, to, from);
    e.dim = dim;
    e.pos = pos;
    e.capture = cause;
    return e;
}

WorldEvent WorldEvent::nation_founded(int nation, Faction faction) {
    WorldEvent e = make(K::NationFounded, nation);
    e.faction = faction;
    return e;
}

// The name travels in the event itself, so a reader need not look up a nation that is gone.
WorldEvent WorldEvent::nation_eliminated(int nation, Faction faction, const QString& name) {
    WorldEvent e = make(K::NationEliminated, nation);
    e.faction = faction;
    e.text = name;
    return e;
}

WorldEvent WorldEvent::contact_made(int a, int b, Relation now) {
    WorldEvent e = make(K::ContactMade, a, b);
    e.relation = now;
    return e;
}

// The new relation comes before the old one in the parameters. Both have the same type, so the
// compiler does not notice them swapped.
WorldEvent WorldEvent::relation_changed(int a, int b, Relation now, Relation was, RelationCause cause) {
    WorldEvent e = make(K::RelationChanged, a, b);
    e.relation = now;
    e.old_relation = was;
    e.cause = cause;
    return e;
}

// The count is what the nation still holds, not what it lost.
WorldEvent WorldEvent::surrendered(int nation, int enemy, int cells, int peak) {
    WorldEvent e = make(K::Surrendered, nation, enemy);
    e.count = cells;
    e.peak = peak;
    return e;
}

WorldEvent WorldEvent::peace_made(int weaker, int stronger, PeaceTerms terms, int ceded) {
    WorldEvent e = make(K::PeaceMade, weaker, stronger);
    e.terms = terms;
    e.count = ceded;
    return e;
}

WorldEvent WorldEvent::land_ceded(int from, int to, int count) {
    WorldEvent e = make(K::LandCeded, from, to);
    e.count = count;
    return e;
}

WorldEvent WorldEvent::alliance_formed(int alliance, int a, int b) {
    WorldEvent e = make(K::AllianceFormed, a, b);
    e.alliance = alliance;
    return e;
}

WorldEvent WorldEvent::alliance_joined(int alliance, int nation, int partner) {
    WorldEvent e = make(K::AllianceJoined, nation, partner);
    e.alliance = alliance;
    return e;
}

WorldEvent WorldEvent::alliance_broken(int alliance, int nation) {
    WorldEvent e = make(K::AllianceBroken, nation);
    e.alliance = alliance;
    return e;
}

WorldEvent WorldEvent::alliance_renamed(int alliance, const QString& name) {
    WorldEvent e = make(K::AllianceRenamed);
    e.alliance = alliance;
    e.text = name;
    return e;
}

// Here the nation is the side that loses land, the reverse of cell_taken, where it is the taker.
WorldEvent WorldEvent::crisis_started(int iron, int copper, int converted, const QString& reason) {
    WorldEvent e = make(K::CrisisStarted, iron, copper);
    e.count = converted;
    e.text = reason;
    return e;
}

// The starting dimension goes into dim, the field that other kinds use for the place of the event.
WorldEvent WorldEvent::nation_travelled(int nation, int from_dim, int to_dim, int moved) {
    WorldEvent e = make(K::NationTravelled, nation);
    e.dim = from_dim;
    e.to_dim = to_dim;
    e.count = moved;
    return e;
}

WorldEvent WorldEvent::ending_reached() {
    return make(K::EndingReached);
}

WorldEvent WorldEvent::world_reset() {
    return make(K::WorldReset);
}

WorldEvent WorldEvent::portals_cleared(int pairs) {
    WorldEvent e = make(K::PortalsCleared);
    e.count = pairs;
    return e;
}

WorldEvent WorldEvent::war_declared(int nation, int enemy, RelationCause cause, Relation now, int ally) {
    WorldEvent e = make(K::WarDeclared, nation, enemy);
    e.cause = cause;
    e.relation = now;
    e.ally = ally;
    return e;
}

// The line opens with the time in seconds to one decimal and the kind's word: 12000 ms gives
// "12.0". Each add then puts one space before its part, so the parts themselves need no leading
// one.
QString WorldEvent::to_text() const {
    QString out = QString::number(time_ms / 1000.0, 'f', 1) + QLatin1Char(' ') + world_event_kind_key(kind);
    const auto add = [&out](const QString& s) { out += QLatin1Char(' ') + s; };
    // The switch has no default, so a compiler that checks enum switches can point out a kind
    // without a case.
    switch (kind) {
        case K::CellTaken:
            add(QStringLiteral("%1 %2 %3 -> %4 %5")
                    .arg(dim)
                    .arg(pos.to_string())
                    .arg(other)
                    .arg(nation)
                    .arg(capture_cause_key(capture)));
            // A chronicle's folded captures say how many cells they hold.
            if (count > 0) add(QStringLiteral("x%1").arg(count));
            break;
        case K::NationFounded:
            add(QStringLiteral("%1 %2").arg(nation).arg(faction_id(faction)));
            break;
        case K::NationEliminated:
            // The free text is put in last, here and in the cases below, so a percent sign and
            // digit inside a name are not taken for a placeholder.
            add(QStringLiteral("%1 %2 %3").arg(nation).arg(faction_id(faction)).arg(text));
            break;
        case K::ContactMade:
            add(pair(*this) + QLatin1Char(' ') + relation_key(relation));
            break;
        case K::RelationChanged:
            // Passing all three words in one call replaces them in a single pass, so none is
            // searched for placeholders of another.
            add(pair(*this) + QStringLiteral(" %1 -> %2 %3")
                                  .arg(relation_key(old_relation), relation_key(relation), relation_cause_key(cause)));
            break;
        case K::Surrendered:
            // Cells left over peak: 29 of 100 reads "29/100".
            add(pair(*this) + QStringLiteral(" %1/%2").arg(count).arg(peak));
            break;
        case K::PeaceMade:
            add(pair(*this) + QStringLiteral(" %1 %2").arg(peace_terms_key(terms)).arg(count));
            break;
        case K::LandCeded:
            add(pair(*this) + QStringLiteral(" %1").arg(count));
            break;
        case K::AllianceFormed:
        case K::AllianceJoined:
            // The alliance leads, then the pair: nation 1 and other 2 in alliance 3 read "3 1 2".
            add(QStringLiteral("%1 ").arg(alliance) + pair(*this));
            break;
        case K::AllianceBroken:
            add(QStringLiteral("%1 %2").arg(alliance).arg(nation));
            break;
        case K::AllianceRenamed:
            add(QStringLiteral("%1 %2").arg(alliance).arg(text));
            break;
        case K::CrisisStarted:
            add(pair(*this) + QStringLiteral(" %1 %2").arg(count).arg(text));
            break;
        case K::NationTravelled:
            add(QStringLiteral("%1 %2 -> %3 %4").arg(nation).arg(dim).arg(to_dim).arg(count));
            break;
        case K::PortalsCleared:
            add(QString::number(count));
            break;
        case K::WarDeclared:
            add(pair(*this) + QStringLiteral(" %1 %2").arg(relation_cause_key(cause), relation_key(relation)));
            // A war that no partner drew the nation into has ally -1 and ends without this part.
            if (ally >= 0) add(QStringLiteral("ally %1").arg(ally));
            break;
        // These carry no fields, so the line ends after the time and the kind's word.
        case K::EndingReached:
        case K::WorldReset:
        case K::Count:
            break;
    }
    return out;
}

QString world_event_kind_key(WorldEventKind k) {
    return key_of(kKindKeys, k);
}
QString capture_cause_key(CaptureCause c) {
    return key_of(kCaptureKeys, c);
}
QString relation_cause_key(RelationCause c) {
    return key_of(kRelationCauseKeys, c);
}
QString peace_terms_key(PeaceTerms t) {
    return key_of(kTermsKeys, t);
}
// The readers return nullopt for a word they do not know, so the caller decides what to do with
// such an entry.
std::optional<WorldEventKind> world_event_kind_from_key(const QString& key) {
    return from_key<WorldEventKind>(kKindKeys, key);
}
std::optional<CaptureCause> capture_cause_from_key(const QString& key) {
    return from_key<CaptureCause>(kCaptureKeys, key);
}
std::optional<RelationCause> relation_cause_from_key(const QString& key) {
    return from_key<RelationCause>(kRelationCauseKeys, key);
}
std::optional<PeaceTerms> peace_terms_from_key(const QString& key) {
    return from_key<PeaceTerms>(kTermsKeys, key);
}
