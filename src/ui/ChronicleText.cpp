/*
 * Puts world events and the history of single squares into translated sentences for the player.
 * matches() and has_place() sort events for the list, entry() words one event, and change() and
 * holder() describe what happened to one square and who has it now. The functions keep no state:
 * names come from the Chronicle and the GameManager at the moment of the call, so the same event
 * can read differently after a rename. An empty result from entry() means there is nothing to
 * show.
 */
#include "ui/ChronicleText.h"

#include <QCoreApplication>

#include "world/GameManager.h"

namespace chronicle_text {

namespace {

using K = WorldEventKind;

// None gives an empty string, which with_reason() takes as the sign to leave out the brackets. The
// switch has no default, so a compiler that warns about unhandled enumerators points out a cause
// added later.
QString relation_reason(RelationCause c) {
    switch (c) {
        case RelationCause::FirstContact:
            return QCoreApplication::translate("ChronicleText", "初次接触");
        case RelationCause::Crowding:
            return QCoreApplication::translate("ChronicleText", "土地拥挤");
        case RelationCause::Betrayal:
            return QCoreApplication::translate("ChronicleText", "背刺盟友");
        case RelationCause::MutualDefence:
            return QCoreApplication::translate("ChronicleText", "为盟友参战");
        case RelationCause::AllianceDuty:
            return QCoreApplication::translate("ChronicleText", "随新盟友参战");
        case RelationCause::Surrender:
            return QCoreApplication::translate("ChronicleText", "投降");
        case RelationCause::PeaceByWealth:
            return QCoreApplication::translate("ChronicleText", "以财富求和");
        case RelationCause::PeaceByLand:
            return QCoreApplication::translate("ChronicleText", "割地求和");
        case RelationCause::Crisis:
            return QCoreApplication::translate("ChronicleText", "铁块危机");
        case RelationCause::Player:
            return QCoreApplication::translate("ChronicleText", "玩家下令");
        case RelationCause::Editor:
            return QCoreApplication::translate("ChronicleText", "外交编辑");
        case RelationCause::Setup:
            return QCoreApplication::translate("ChronicleText", "开局设定");
        case RelationCause::None:
            break;
    }
    return QString();
}

// Every number other than 1 and 2 reads as the overworld.
QString dimension_name(int dim) {
    if (dim == 1) return QCoreApplication::translate("ChronicleText", "下界");
    if (dim == 2) return QCoreApplication::translate("ChronicleText", "末地");
    return QCoreApplication::translate("ChronicleText", "主世界");
}

// Both texts go into one arg() call, which replaces the markers in a single pass. A nation name
// containing "%2" is therefore not mistaken for the place of the reason.
QString with_reason(const QString& text, RelationCause c) {
    const QString why = relation_reason(c);
    return why.isEmpty()
               ? text
               : QCoreApplication::translate("ChronicleText", "%1(%2)", "an entry and its cause").arg(text, why);
}

}  // namespace

// Fractions of a second are cut off, and minutes run on past 60 without an hour field: 75900 ms
// gives "01:15" and 3725000 ms gives "62:05".
QString time_stamp(double ms) {
    const long long secs = static_cast<long long>(ms / 1000.0);
    return QString::asprintf("%02lld:%02lld", secs / 60, secs % 60);
}

// A changed relation is filed by what it became, so one change falls under one filter at most.
// Kinds that no case names, such as PortalsCleared, appear only under All.
bool matches(const WorldEvent& e, Filter filter) {
    switch (filter) {
        case Filter::All:
            return true;
        case Filter::Wars:
            return e.kind == K::CellTaken || e.kind == K::CrisisStarted || e.kind == K::Surrendered ||
                   (e.kind == K::RelationChanged && e.relation == Relation::War);
        // Neutral counts as peace only when it follows war. A first meeting or a dissolved
        // alliance also ends in Neutral, but it is found only under All.
        case Filter::Peace:
            return e.kind == K::PeaceMade || e.kind == K::LandCeded ||
                   (e.kind == K::RelationChanged && e.old_relation == Relation::War && e.relation == Relation::Neutral);
        case Filter::Alliances:
            return e.kind == K::AllianceFormed || e.kind == K::AllianceJoined || e.kind == K::AllianceBroken ||
                   e.kind == K::AllianceRenamed || (e.kind == K::RelationChanged && e.relation == Relation::Ally);
        case Filter::Nations:
            return e.kind == K::NationFounded || e.kind == K::NationEliminated || e.kind == K::NationTravelled ||
                   e.kind == K::EndingReached;
    }
    return false;
}

// True means only that a place is worth looking for. place_of() can still come back with nothing
// on the click, which make_row() answers with place_missing().
bool has_place(const WorldEvent& e) {
    // A capture names its square; an entry about a nation finds one where
    // the chronicle saw it (Chronicle::place_of).
    return e.kind == K::CellTaken || e.nation >= 0;
}

// The nation is %1 and the other side %2 in most sentences, and the cases that swap them do so in
// their arg() calls. Where a sentence has %n, translate() fills it with the count and picks the
// plural form before arg() inserts the names.
QString entry(const WorldEvent& e, const Chronicle& chronicle, const GameManager& game) {
    const QString a = chronicle.nation_name(e.nation);
    const QString b = chronicle.nation_name(e.other);
    // Looks up the name the alliance has now, so older entries follow a rename when they are
    // worded again. An alliance without a given name reads as its number, for example "联盟 #3".
    const auto alliance = [&] {
        const QString given = game.diplomacy().alliance_given_name(e.alliance);
        return given.isEmpty() ? QCoreApplication::translate("ChronicleText", "联盟 #%1").arg(e.alliance) : given;
    };
    switch (e.kind) {
        case K::CellTaken: {
            // A negative other side means that the square had no owner.
            const QString from = e.other < 0 ? QCoreApplication::translate("ChronicleText", "无主之地") : b;
            QString how;
            // Only causes that add something to the sentence get a note in brackets. An ordinary
            // battle falls to the default and leaves the text plain.
            switch (e.capture) {
                case CaptureCause::Breakthrough:
                    how = QCoreApplication::translate("ChronicleText", "突破");
                    break;
                case CaptureCause::Ability:
                    how = QCoreApplication::translate("ChronicleText", "技能");
                    break;
                case CaptureCause::Vein:
                    how = QCoreApplication::translate("ChronicleText", "幽匿脉络");
                    break;
                case CaptureCause::Piglin:
                    how = QCoreApplication::translate("ChronicleText", "猪灵");
                    break;
                case CaptureCause::Reaction:
                    how = QCoreApplication::translate("ChronicleText", "自然反应");
                    break;
                default:
                    break;
            }
            // A count below 1 is raised to 1, so a capture never reads as zero squares.
            const int taken = std::max(1, e.count);
            const QString text =
                QCoreApplication::translate("ChronicleText", "⚔ %1 从 %2 手中夺取了%n格", nullptr, taken).arg(a, from);
            return how.isEmpty() ? text
                                 : QCoreApplication::translate("ChronicleText", "%1(%2)", "an entry and its cause")
                                       .arg(text, how);
        }
        case K::RelationChanged:
            // The new relation is tested before the old one, so a change from war straight to
            // alliance reads as an alliance and not as the end of a war.
            if (e.relation == Relation::War)
                return with_reason(QCoreApplication::translate("ChronicleText", "⚔ %1 对 %2 宣战").arg(a, b), e.cause);
            if (e.relation == Relation::Ally)
                return with_reason(QCoreApplication::translate("ChronicleText", "🤝 %1 与 %2 结盟").arg(a, b),
                                   e.cause);
            if (e.old_relation == Relation::War)
                return with_reason(
                    QCoreApplication::translate("ChronicleText", "🕊 %1 与 %2 结束了战争").arg(a, b), e.cause);
            if (e.old_relation == Relation::Unknown)
                return with_reason(QCoreApplication::translate("ChronicleText", "· %1 与 %2 相遇,保持中立").arg(a, b),
                                   e.cause);
            // What remains is a fall back to Neutral from something other than war or Unknown,
            // such as the end of an alliance.
            return with_reason(QCoreApplication::translate("ChronicleText", "· %1 与 %2 的关系变为中立").arg(a, b),
                               e.cause);
        case K::Surrendered:
            // %n is the land left and %3 the peak: a count of 6 with a peak of 40 says that 6
            // squares remain of 40.
            return QCoreApplication::translate(
                       "ChronicleText", "🏳 %1 向 %2 投降(领土从巅峰%3格只剩%n格)", nullptr, e.count)
                .arg(a, b)
                .arg(e.peak);
        case K::PeaceMade:
            if (e.terms == PeaceTerms::Wealth)
                return QCoreApplication::translate("ChronicleText", "🕊 %1 送上财富向 %2 求和,未割让领土")
                    .arg(a, b);
            if (e.terms == PeaceTerms::Land)
                return QCoreApplication::translate("ChronicleText", "🕊 %1 割让%n格向 %2 求和", nullptr,
                                                   e.count)
                    .arg(a, b);
            // Reached for terms that are neither Wealth nor Land. The sentence tells of a nation
            // that ran out of land after ceding it, and it names only that nation.
            return QCoreApplication::translate("ChronicleText", "💀 %1 割地求和后领土耗尽").arg(a);
        case K::LandCeded:
            return QCoreApplication::translate("ChronicleText", "🗺 %1 向 %2 割让了%n格领土", nullptr, e.count)
                .arg(a, b);
        case K::AllianceFormed:
            return QCoreApplication::translate("ChronicleText", "🤝 %1 与 %2 组成了%3").arg(a, b, alliance());
        case K::AllianceJoined:
            return QCoreApplication::translate("ChronicleText", "🤝 %1 加入了%2").arg(a, alliance());
        case K::AllianceBroken:
            return QCoreApplication::translate("ChronicleText", "💔 %1 离开了%2").arg(a, alliance());
        case K::AllianceRenamed:
            // Uses the number and the name stored in the event, not alliance(), so each rename
            // keeps the name it gave even after later ones.
            return QCoreApplication::translate("ChronicleText", "✏ 联盟 #%1 改名为 %2").arg(e.alliance).arg(e.text);
        // The names are swapped here: e.nation is the side that lost the squares and e.other the
        // one that took them.
        case K::CrisisStarted:
            return QCoreApplication::translate("ChronicleText", "⚡ 铁块危机:%1 趁乱吞并了 %2 的%n格领土", nullptr,
                                               e.count)
                .arg(b, a);
        case K::NationTravelled:
            return QCoreApplication::translate("ChronicleText", "🌀 %1 的%n格领土从%3传送到%4", nullptr, e.count)
                .arg(a)
                .arg(dimension_name(e.dim), dimension_name(e.to_dim));
        case K::NationFounded:
            return QCoreApplication::translate("ChronicleText", "🏳 %1 建国").arg(a);
        case K::NationEliminated:
            // The name stored in the event comes first, and the chronicle's name for the nation is
            // used only when none was stored.
            return QCoreApplication::translate("ChronicleText", "💀 %1 灭国了").arg(e.text.isEmpty() ? a : e.text);
        case K::EndingReached:
            return QCoreApplication::translate("ChronicleText", "🌟 地图上只剩青金石与红石两家");
        case K::PortalsCleared:
            return QCoreApplication::translate("ChronicleText", "🌀 清除了地图上全部传送门(共%n对)", nullptr, e.count);
        // These kinds have no sentence of their own and end in the empty string, which makes
        // ChronicleList::rebuild() skip them.
        case K::ContactMade:
        case K::WorldReset:
        case K::WarDeclared:
        case K::Count:
            break;
    }
    return QString();
}

// Words one change of a square's owner, led by its time stamp. from is left empty when the square
// had no owner, and Ability and Reaction choose a shorter sentence in that case.
QString change(const SquareChange& c, const Chronicle& chronicle) {
    const QString to = chronicle.nation_name(c.to);
    const QString from = c.from < 0 ? QString() : chronicle.nation_name(c.from);
    const QString t = time_stamp(c.time_ms) + QStringLiteral("  ");
    switch (c.cause) {
        case CaptureCause::Battle:
            return t + QCoreApplication::translate("ChronicleText", "被 %1 攻占(与 %2 的战争)").arg(to, from);
        case CaptureCause::Breakthrough:
            return t + QCoreApplication::translate("ChronicleText", "被 %1 突破占领(与 %2 的战争)").arg(to, from);
        case CaptureCause::Ability:
            return from.isEmpty()
                       ? t + QCoreApplication::translate("ChronicleText", "被 %1 以技能占领").arg(to)
                       : t + QCoreApplication::translate("ChronicleText", "被 %1 以技能夺取(原属 %2)").arg(to, from);
        case CaptureCause::Vein:
            return t + QCoreApplication::translate("ChronicleText", "被 %1 的幽匿脉络吞噬(原属 %2)").arg(to, from);
        case CaptureCause::Piglin:
            return t + QCoreApplication::translate("ChronicleText", "被 %1 的猪灵占领(原属 %2)").arg(to, from);
        case CaptureCause::Cession:
            // The giver comes first here, unlike in the other cases. %2 occurs twice and arg()
            // fills both: a square going from A to B reads as ceded to B in the peace between A
            // and B.
            return t + QCoreApplication::translate("ChronicleText", "在 %1 与 %2 的和约中割让给 %2").arg(from, to);
        case CaptureCause::Crisis:
            return t +
                   QCoreApplication::translate("ChronicleText", "在铁块危机中转化为 %1 的领土(原属 %2)").arg(to, from);
        case CaptureCause::Reaction:
            return from.isEmpty()
                       ? t + QCoreApplication::translate("ChronicleText", "经自然反应成为 %1 的领土").arg(to)
                       : t + QCoreApplication::translate("ChronicleText", "经自然反应转化为 %1 的领土(原属 %2)")
                                 .arg(to, from);
    }
    // A cause without a sentence above still gives its time stamp.
    return t;
}

// Tells how the present holder came by the square, judging by the last recorded change. No change
// at all means that the holder settled it first. If the last change went to nation 3 but nation 5
// holds it now, it was settled anew. Otherwise the time of that last change is when the holding
// began.
QString holder(const Chronicle::SquareHistory& h, int holder_nation, const Chronicle& chronicle) {
    const QString who = chronicle.nation_name(holder_nation);
    if (h.changes.empty()) return QCoreApplication::translate("ChronicleText", "由 %1 开拓,从未易手").arg(who);
    // Emptied since its last change, and settled again.
    if (h.changes.back().to != holder_nation)
        return QCoreApplication::translate("ChronicleText", "现由 %1 占据(重新开拓)").arg(who);
    return QCoreApplication::translate("ChronicleText", "自 %1 起由 %2 占据")
        .arg(time_stamp(h.changes.back().time_ms), who);
}

}  // namespace chronicle_text
