/*
 * Turns a chosen set of world events into translated log lines. The constructor subscribes with a
 * mask of kinds, and each event that arrives goes to write, which picks the text by kind and
 * passes declared wars on to war_line. Events carry nation numbers, so faction names are looked up
 * in the game at the moment of writing. The Chinese source text, together with its context name,
 * is the key of the translation, so changing either one loses the existing translations.
 */
#include "world/WorldEventLog.h"

#include <QCoreApplication>

#include "engine/Log.h"
#include "world/FactionData.h"
#include "world/GameManager.h"
#include "world/GridManager.h"
#include "world/WorldEvents.h"

namespace {

using K = WorldEventKind;

// Whatever is neither alliance nor war reads as neutral, an unknown relation included.
QString contact_word(Relation rel) {
    if (rel == Relation::Ally) return QCoreApplication::translate("WorldEventLog", "结盟");
    if (rel == Relation::War) return QCoreApplication::translate("WorldEventLog", "宣战");
    return QCoreApplication::translate("WorldEventLog", "中立");
}

}  // namespace

WorldEventLog::WorldEventLog(WorldEvents& events, GameManager& game, Log& log) : game_(game), log_(log) {
    // A case in write runs only if its kind is in this mask, so the two must be extended together.
    // Captures, plain relation changes and alliance events are left out and give no line here.
    const WorldEvents::KindMask kinds =
        WorldEvents::bit(K::ContactMade) | WorldEvents::bit(K::Surrendered) | WorldEvents::bit(K::PeaceMade) |
        WorldEvents::bit(K::LandCeded) | WorldEvents::bit(K::CrisisStarted) | WorldEvents::bit(K::EndingReached) |
        WorldEvents::bit(K::NationTravelled) | WorldEvents::bit(K::PortalsCleared) | WorldEvents::bit(K::WarDeclared);
    // The callback holds this, so the subscription must not outlive the log object.
    subscription_ = events.subscribe([this](const WorldEvent& e) { write(e); }, kinds);
}

WorldEventLog::~WorldEventLog() = default;

void WorldEventLog::write(const WorldEvent& e) {
    const FactionData& factions = game_.factions();
    // A nation nobody registered meets others as the first faction.
    const auto met_as = [&](int nation) {
        const Faction f = game_.nations().is_registered(nation) ? game_.nations().faction_of(nation) : Faction::Diamond;
        const FactionRecord& rec = factions.get_faction(f);
        return rec.name.isEmpty() ? QStringLiteral("?") : rec.name;
    };
    // Unlike met_as, this asks for the faction without checking registration first, and falls back
    // to "?" when the whole record is empty, not just its name.
    const auto faction_name = [&](int nation) {
        const FactionRecord& rec = factions.get_faction(game_.nations().faction_of(nation));
        return rec.is_empty() ? QStringLiteral("?") : rec.name;
    };
    // Shared by peace bought with wealth and peace bought with land; it reads the event being
    // written.
    const auto peace_line = [&] {
        log_.info(QCoreApplication::translate("WorldEventLog", "[外交] 国家%1(%2) 求和成功,与国家%3 战争结束 -> 中立")
                      .arg(e.nation)
                      .arg(faction_name(e.nation))
                      .arg(e.other));
    };

    switch (e.kind) {
        case K::ContactMade:
            // Each arg call fills the lowest-numbered placeholder still open, so the calls must
            // follow the order %1 to %5. The last call fills two at once.
            log_.info(QCoreApplication::translate("WorldEventLog", "[外交] 国家%1(%2) 与 国家%3(%4) 首次接触 -> %5")
                          .arg(e.nation)
                          .arg(met_as(e.nation))
                          .arg(e.other)
                          .arg(met_as(e.other), contact_word(e.relation)));
            break;
        case K::Surrendered:
            // The cell count is passed to translate for %n, which also lets a translation choose
            // its plural form, so it is missing from the arg calls. With nation 4, 29 cells left
            // and a peak of 100, %n becomes 29, %1 becomes 4 and %2 becomes 100. The 70% is fixed
            // text that matches AUTO_SURRENDER_RATIO at 0.3; changing that ratio does not change
            // this line.
            log_.info(QCoreApplication::translate("WorldEventLog",
                                                  "[求和] 国家%1 领土损失超过70%(巅峰%2格,现存%n格),自动投降", nullptr,
                                                  e.count)
                          .arg(e.nation)
                          .arg(e.peak));
            break;
        case K::PeaceMade:
            // Wealth gives two lines, the payment and then the peace. Land gives the peace line
            // alone, as the ceded cells have an event of their own. Annexed reports the nation's
            // end instead of a peace.
            if (e.terms == PeaceTerms::Wealth) {
                log_.info(
                    QCoreApplication::translate("WorldEventLog", "[求和] %1国家%2 送上大量财富向国家%3 求和,未割让领土")
                        .arg(faction_name(e.nation))
                        .arg(e.nation)
                        .arg(e.other));
                peace_line();
            } else if (e.terms == PeaceTerms::Land) {
                peace_line();
            } else {
                log_.info(
                    QCoreApplication::translate("WorldEventLog", "[外交] 国家%1(%2) 割地求和后领土耗尽,国家宣告灭亡")
                        .arg(e.nation)
                        .arg(faction_name(e.nation)));
            }
            break;
        case K::LandCeded:
            log_.info(QCoreApplication::translate("WorldEventLog", "[求和] 国家%1 向国家%2 割让了离对方最近的%n格领土",
                                                  nullptr, e.count)
                          .arg(e.nation)
                          .arg(e.other));
            break;
        case K::CrisisStarted:
            // The event's other is copper, the side that gains, so that is the number shown; the
            // iron nation's number does not appear.
            log_.info(QCoreApplication::translate(
                          "WorldEventLog", "[内战] %1,铜块国家%2 趁乱吞并了%n格铁块领土(已转化为铜块地块),双方开战",
                          nullptr, e.count)
                          .arg(e.text)
                          .arg(e.other));
            break;
        case K::EndingReached:
            log_.info(QCoreApplication::translate("WorldEventLog", "[结局] 地图上只剩青金石与红石两家,触发特殊结局"));
            break;
        case K::NationTravelled: {
            // The end at either side of the trip selects the end's text, so leaving it counts as
            // much as entering. Every other trip gets the nether's text.
            const bool end = e.dim == GridManager::DIM_END || e.to_dim == GridManager::DIM_END;
            log_.info((end ? QCoreApplication::translate("WorldEventLog", "[末地] 国家%1 有%n格领土完成了跨维度传送",
                                                         nullptr, e.count)
                           : QCoreApplication::translate("WorldEventLog", "[地狱] 国家%1 有%n格领土完成了跨维度传送",
                                                         nullptr, e.count))
                          .arg(e.nation));
            break;
        }
        case K::WarDeclared:
            war_line(e);
            break;
        case K::PortalsCleared:
            log_.info(QCoreApplication::translate("WorldEventLog", "[传送门] 玩家清除了地图上全部传送门,共%n对",
                                                  nullptr, e.count));
            break;
        default:
            break;
    }
}

// Chooses the line by the cause of the war. The four causes below have a text; a war declared for
// another cause is passed over in silence.
void WorldEventLog::war_line(const WorldEvent& e) {
    const auto faction_name = [this](int nation) {
        const FactionRecord& rec = game_.factions().get_faction(game_.nations().faction_of(nation));
        return rec.name.isEmpty() ? QStringLiteral("?") : rec.name;
    };
    // Diplomacy's own lines, translated under its name.
    switch (e.cause) {
        case RelationCause::Crowding:
            log_.info(QCoreApplication::translate("Diplomacy", "[外交] 地图已被占满,国家%1与国家%2因资源紧张爆发战争")
                          .arg(e.nation)
                          .arg(e.other));
            break;
        case RelationCause::Betrayal:
            // The order matters to the reader: the first number is the nation that turned, the
            // second the partner it attacked.
            log_.info(QCoreApplication::translate("Diplomacy", "[外交] 国家%1背刺了盟友国家%2,宣战!")
                          .arg(e.nation)
                          .arg(e.other));
            break;
        case RelationCause::MutualDefence:
            log_.info(
                QCoreApplication::translate("Diplomacy", "[外交] 互助同盟生效:国家%1(%2) 为盟友参战,对国家%3(%4) 宣战")
                    .arg(e.nation)
                    .arg(faction_name(e.nation))
                    .arg(e.other)
                    .arg(faction_name(e.other)));
            break;
        case RelationCause::AllianceDuty:
            // Three nations take part, and the ally fills %3, ahead of the enemy. With nation 1,
            // ally 2 and other 3, the line says that 1 allied with 2 and was thereby drawn into
            // war with 3.
            log_.info(QCoreApplication::translate(
                          "Diplomacy", "[外交] 结盟牵连:国家%1(%2) 与国家%3 结盟,自动卷入其战争,对国家%4(%5) 宣战")
                          .arg(e.nation)
                          .arg(faction_name(e.nation))
                          .arg(e.ally)
                          .arg(e.other)
                          .arg(faction_name(e.other)));
            break;
        default:
            break;
    }
}
